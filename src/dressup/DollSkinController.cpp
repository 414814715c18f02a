/*
 * Copies the selected doll's item choices into a working selection, sends edits to the doll view,
 * and copies the selection back when the doll is saved. Item choices stay in listItemIdSelected
 * until then, while hair colour, layer order and the paint paths are written straight to the
 * shared record, so a history entry has to capture both places. An edit records its state before
 * changing anything. hasChangeData decides whether leaving asks first and whether OnDestroy
 * reloads the stored list, so the paths that save or discard clear it before they load the home
 * scene.
 */
#include "dressup/DollSkinController.h"

#include "services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "core/DollItemType.h"
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "dressup/DollDecoreController.h"
#include "dressup/DollImage.h"
#include "dressup/DressUpRules.h"
#include "dressup/PopupHiddenListener.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"

namespace {

// Plain int copies of the categories, because category arrays are indexed by number and
// ChangeDecoreItem takes its category as an int.
constexpr int kSkin = static_cast<int>(DollItemType::skin);
constexpr int kOutcoat = static_cast<int>(DollItemType::outcoat);
constexpr int kDress = static_cast<int>(DollItemType::dress);
constexpr const char* kNamePopupPath = "Popups/DollNamePopup";

// Null when no manager is alive, so callers test the result before using it.
GameManagerData* Manager() { return GameManagerData::instance.get(); }

AdControllerBase* Ads() {
    return GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
}

bool Showing(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Alpha is forced to 1 in both directions, so a hair colour passed through these helpers is always
// opaque.
Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, 1.0f}; }
glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, 1.0f}; }

// Whether a tap at the button's centre would reach it now: it is enabled and nothing (a popup's
// dimmer) covers it.
bool Reachable(Button* button) {
    // A disabled or hidden button is rejected before the raycast is made.
    if (!button || !button->IsInteractable() || !button->gameObject()->activeInHierarchy()) return false;
    EventSystem* events = EventSystem::current();
    // Without an event system there is nothing to ask what covers the button, so an enabled,
    // visible button counts as reachable.
    if (!events) return true;
    const RaycastResult hit = events->Raycast(SceneQuery::ScreenCentre(button->gameObject()));
    // The ray may hit a child such as the button's icon, so the search climbs the parents until it
    // meets the button. A hit on a popup's dimmer climbs a different branch and ends in false.
    for (GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g == button->gameObject()) return true;
    return false;
}

// Keeps Ctrl+Z and Escape for the text field while a name is being typed. Active text input is
// enough by itself; otherwise the selected object must be an input field that reports focus.
bool TextFieldHasFocus() {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    if (events->textInputActive()) return true;
    GameObject* selected = events->currentSelectedGameObject();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

}  // namespace

// ---- life ----------------------------------------------------------------------------------------

void DollSkinController::Awake() { instance = this; }

// The try flag is copied once here, so isTryData keeps its value for this screen even after a save
// path clears the manager's flag. A tried outfit counts as unsaved from the start, which makes
// leaving ask about it.
void DollSkinController::Start() {
    GameManagerData* manager = Manager();
    isTryData = manager && manager->isTryingWardrobe;
    if (isTryData) hasChangeData = true;
    // The remembered opening lives only while its popup shows, however the popup is closed.
    if (GameObject* popup = objPopupFeatureSave.get()) {
        // Reuses a listener already on the popup, so the object does not collect several of them.
        auto* listener = popup->GetComponent<PopupHiddenListener>();
        if (!listener) listener = popup->AddComponent<PopupHiddenListener>();
        Ref<DollSkinController> self(this);
        listener->onHidden = [self] {
            if (self) self->actionShowPopupAfterSave = nullptr;
        };
    }
    // The doll is loaded before the buttons are refreshed, because loading pushes a history entry
    // that decides whether undo is enabled.
    LoadDecoreData();
    RefreshRandomCounter();
    RefreshUndoButtons();
}

void DollSkinController::Update() {
    if (AdOverlay::TakesBackKey()) return;  // a full-screen ad has the keys while it shows
    HandleShortcuts();
    if (Input::GetKeyDown("Escape") && !TextFieldHasFocus()) {
        // The back key does what the back button does, and closes this screen's own popups; a popup
        // of another part (settings, quests) that covers the button is left to its own handling.
        Button* back = objButtonBack ? objButtonBack->GetComponent<Button>() : nullptr;
        // With one of this screen's own popups open, the back button may well be covered, so these
        // cases skip the reachability test. OnBackTapped then closes the popup on top.
        const bool own = IsSavePopupShowing() || Showing(objPopupFeatureSave) || Showing(objPopupHairColor) ||
                         (popupCacheDollName && popupCacheDollName->gameObject()->activeInHierarchy());
        if (own || !back || Reachable(back)) OnBackTapped();
    }
}

void DollSkinController::OnDestroy() {
    // Another controller may have replaced the instance in its Awake before this one is destroyed;
    // only the own registration is cleared.
    if (instance.get() == this) instance.reset();
    // Edits are made on the listed record itself; whatever way the screen is left unsaved, the
    // list goes back to what is stored so that no later save writes the discarded outfit.
    if (hasChangeData && !quitting_)
        if (GameManagerData* manager = Manager()) manager->ReloadDollList();
}

// ---- opening -------------------------------------------------------------------------------------

void DollSkinController::LoadDecoreData() {
    // Uses the manager's selected record itself, not a copy. When nothing is selected, a new
    // record is made and handed to the manager, so both hold the same object.
    GameManagerData* manager = Manager();
    data = manager ? manager->selectedCharacter() : nullptr;
    if (!data) {
        data = std::make_shared<DollDecoreData>();
        if (manager) manager->SetSelectedCharacter(data);
    }
    // An id of -1 marks a doll that has no id yet. With a count of 4 it gets id 5 and the name
    // 角色5. The count itself is not raised here. The new doll is marked changed because it has not
    // been saved.
    if (data->characterId == -1) {
        const int c = UserData::currentCharacterIdCount;
        data->characterId = c + 1;
        data->characterName = "角色" + std::to_string(c + 1);
        hasChangeData = true;
    }
    // From here on item changes go to this copy, and data->listSelectedItemId keeps the opening
    // choice until a save overwrites it.
    listItemIdSelected = data->listSelectedItemId;
    const Color hair{data->hairR, data->hairG, data->hairB, 1.0f};
    data->SetHairColor(ToVec(hair));
    if (DollImage* view = characterImage.get()) view->ChangeHairColor(hair);
    // Taken before UpdateSkinWithData fills in required items. Going back to this entry is still
    // fine, since ApplyState runs the same filling step again.
    PushHistory();
    UpdateSkinWithData();
}

// Repairs the working selection before drawing it: a category that may not be empty turns from -1
// into item 0, while an optional one keeps -1. The repair happens even when there is no view or no
// doll to draw.
void DollSkinController::UpdateSkinWithData() {
    for (int i = 0; i < DollConst::CATEGORY_COUNT; ++i)
        if (DollUtilities::isNotAllowNone(i) && listItemIdSelected[static_cast<size_t>(i)] == -1)
            listItemIdSelected[static_cast<size_t>(i)] = 0;
    DollImage* view = characterImage.get();
    if (!view || !data) return;
    const CategoryArray order = data->listSortOrderIndex;
    view->UpdateSkinWithData(listItemIdSelected, &order);
}

// ---- changes and history -------------------------------------------------------------------------

void DollSkinController::ChangeDecoreItem(int decoreId, int itemId) {
    if (decoreId < 0 || decoreId >= DollConst::CATEGORY_COUNT) return;
    hasChangeData = true;
    // The new skin is passed in directly, because listItemIdSelected still holds the old one at
    // this point.
    if (decoreId == kSkin) RefreshColorCurrentArm(itemId);
    listItemIdSelected[static_cast<size_t>(decoreId)] = itemId;
    if (DollImage* view = characterImage.get()) view->ChangeSpriteItem(listItemIdSelected, decoreId);
}

// A snapshot joins the working selection with the fields that live on the record. Without a record
// only the selection is filled and the other fields keep their defaults.
DecoreHistoryData DollSkinController::CurrentState() const {
    DecoreHistoryData entry;
    entry.listItemIdSelected = listItemIdSelected;
    if (data) {
        entry.hairColor = ToColor(data->GetHairColor());
        entry.paintImagePath = data->paintImagePath;
        entry.iconImageName = data->iconImageName;
        entry.listSortOrderIndex = data->listSortOrderIndex;
    }
    return entry;
}

void DollSkinController::ApplyState(const DecoreHistoryData& entry) {
    listItemIdSelected = entry.listItemIdSelected;
    // The layer order must be back on the record before UpdateSkinWithData runs, because that
    // method reads it from there and passes it to the view.
    if (data) {
        data->paintImagePath = entry.paintImagePath;
        data->iconImageName = entry.iconImageName;
        data->listSortOrderIndex = entry.listSortOrderIndex;
    }
    UpdateSkinWithData();
    if (data) data->SetHairColor(ToVec(entry.hairColor));
    if (DollImage* view = characterImage.get()) view->ChangeHairColor(entry.hairColor);
}

void DollSkinController::PushHistory() {
    decoreHistory.Push(CurrentState());
    RefreshUndoButtons();
}

// Returns either -1 or a valid index, so callers need only test for a negative value before
// indexing the selection.
int DollSkinController::OpenCategory() const {
    GameManagerData* manager = Manager();
    ScrollListItemBase* bar = manager ? manager->decoreController.get() : nullptr;
    if (!bar) return -1;
    const int open = bar->lastDecoreIndex;
    return open >= 0 && open < DollConst::CATEGORY_COUNT ? open : -1;
}

// Compares the open category with the item it had before the step. If that item went from 7 to 5
// the page is rebuilt to move its check mark; if it is still 7, or the change was in another
// category, the page is left alone.
void DollSkinController::RefreshOpenPageIfChanged(int openCategory, int before) {
    if (openCategory < 0 || listItemIdSelected[static_cast<size_t>(openCategory)] == before) return;
    if (GameManagerData* manager = Manager())
        if (ScrollListItemBase* bar = manager->decoreController.get()) bar->RefreshCurrentPage();
}

void DollSkinController::OnUndoDecore() {
    if (decoreHistory.empty()) return;
    const int open = OpenCategory();
    // Read before ApplyState overwrites the selection. The 0 is a filler that is not looked at,
    // since RefreshOpenPageIfChanged returns first when no category is open.
    const int before = open >= 0 ? listItemIdSelected[static_cast<size_t>(open)] : 0;
    DecoreHistoryData entry;
    // The current state is captured before anything is applied, and entry is used only when the
    // step succeeds.
    if (!decoreHistory.Undo(CurrentState(), entry)) return;
    ApplyState(entry);
    RefreshOpenPageIfChanged(open, before);
    LogEvent("character_undo");
    RefreshUndoButtons();
}

void DollSkinController::OnRedoDecore() {
    if (!decoreHistory.CanRedo()) return;
    const int open = OpenCategory();
    const int before = open >= 0 ? listItemIdSelected[static_cast<size_t>(open)] : 0;
    DecoreHistoryData entry;
    if (!decoreHistory.Redo(CurrentState(), entry)) return;
    ApplyState(entry);
    hasChangeData = true;
    RefreshOpenPageIfChanged(open, before);
    RefreshUndoButtons();
}

void DollSkinController::RefreshUndoButtons() {
    auto set = [](Button* button, bool enabled) {
        if (!button) return;
        button->interactable = enabled;
        // The icon fades with the button, so a disabled step reads as disabled.
        if (GameObject* icon = button->gameObject()->Find("icon"))
            if (auto* img = icon->GetComponent<Image>()) img->color.a = enabled ? 1.0f : 0.35f;
    };
    set(undoButton.get(), decoreHistory.CanUndo());
    set(redoButton.get(), decoreHistory.CanRedo());
}

// Leaves early unless Ctrl is held and Z or Y went down in this frame, so the focus check and the
// two raycasts are not made on ordinary frames. The buttons must be reachable, which stops the
// shortcuts from working behind a popup.
void DollSkinController::HandleShortcuts() {
    const bool ctrl = Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl");
    if (!ctrl) return;
    const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    const bool z = Input::GetKeyDown("Z"), y = Input::GetKeyDown("Y");
    if (!z && !y) return;
    switch (DressUpRules::ShortcutFor(ctrl, shift, z, y, TextFieldHasFocus(), Reachable(undoButton.get()),
                                      Reachable(redoButton.get()))) {
        case DressUpRules::Shortcut::undo: OnUndoDecore(); break;
        case DressUpRules::Shortcut::redo: OnRedoDecore(); break;
        case DressUpRules::Shortcut::none: break;
    }
}

void DollSkinController::OnLayerOrderTapped() {
    const int open = OpenCategory();
    DollImage* view = characterImage.get();
    if (open < 0 || !view || !data) return;
    // A category's layer can be missing from the view, in which case there is nothing to move.
    Image* layer = view->listDecoreObjects[static_cast<size_t>(open)].get();
    if (!layer) return;
    GameObject* go = layer->gameObject();
    GameObject* parent = go->parent();
    // Already in front: the tap changes nothing, so it records nothing.
    if (!parent || go->GetSiblingIndex() == parent->childCount() - 1) return;
    // Must come before the move: the snapshot takes the order from data, which still holds the old
    // one until GetSortOrder is stored below.
    PushHistory();
    go->SetAsLastSibling();
    data->listSortOrderIndex = view->GetSortOrder();
    hasChangeData = true;
}

// The snapshot is taken first because it reads the colour from the record, which the next step
// overwrites. The view and the record then get the same opaque colour.
void DollSkinController::ChangeHairColor(const Color& color) {
    PushHistory();
    const Color hair{color.r, color.g, color.b, 1.0f};
    if (data) data->SetHairColor(ToVec(hair));
    if (DollImage* view = characterImage.get()) view->ChangeHairColor(hair);
}

// The view's colour wins over the record's, as it is the one on screen; the saves rely on this to
// store what is shown. White is the answer only when there is neither a view nor a doll.
Color DollSkinController::GetHairColor() const {
    if (DollImage* view = characterImage.get()) return view->GetHairColor();
    return data ? ToColor(data->GetHairColor()) : Color::white();
}

bool DollSkinController::IsCurrentHairColor(const Color& color) const {
    const Color now = GetHairColor();
    // Within half a step of the 0..255 values the panel shows.
    constexpr float kStep = 0.5f / 255.0f;
    // Neighbouring panel values such as 128 and 129 differ by 1/255, about 0.0039, which is twice
    // the tolerance, so they count as different colours. Small float rounding stays within it.
    // Alpha is not compared.
    return std::fabs(now.r - color.r) <= kStep && std::fabs(now.g - color.g) <= kStep &&
           std::fabs(now.b - color.b) <= kStep;
}

void DollSkinController::ClearSkinDecore() {
    PushHistory();
    hasChangeData = true;
    listItemIdSelected = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    if (data) {
        // Has to precede UpdateSkinWithData, which passes this order on to the view.
        data->ResetSortOrder();
        data->SetHairColor(ToVec(Color::white()));
    }
    ChangeHairColor(Color::white());
    UpdateSkinWithData();
    HideArm();
    if (data) {
        data->paintImagePath.clear();
        data->iconImageName.clear();
    }
    // The removed items' check marks go with them.
    if (GameManagerData* manager = Manager())
        if (ScrollListItemBase* bar = manager->decoreController.get()) bar->RefreshCurrentPage();
    LogEvent("reset_character_decore");
}

// ---- arms ----------------------------------------------------------------------------------------

void DollSkinController::HideArm() {
    if (DollImage* view = characterImage.get()) view->ShowDefaultArm(listItemIdSelected[static_cast<size_t>(kSkin)]);
}

void DollSkinController::GenerateArm(int skinIndex, const std::string& armName) {
    DollImage* view = characterImage.get();
    if (!view) return;
    view->GenerateArm(skinIndex, armName);
    // The colour is refreshed after the arm is generated, so that it reaches the new arm and not
    // the one it replaces.
    view->RefreshColorCurrentArm(skinIndex);
}

void DollSkinController::RefreshColorCurrentArm(int skinIndex) {
    if (DollImage* view = characterImage.get()) view->RefreshColorCurrentArm(skinIndex);
}

// ---- random outfit -------------------------------------------------------------------------------

void DollSkinController::OnRandomSkin() {
    if (UserData::randomFreeCount > 0) {
        UserData::randomFreeCount -= 1;
        ExecuteRandomSkin();
        RefreshRandomCounter();
        return;
    }
    AdControllerBase* ads = Ads();
    if (!ads) return;
    Ref<DollSkinController> self(this);
    ads->ShowVideo("character_random", "random", nullptr, nullptr, [self] {
        // Read at the refill: the remote value may have arrived since the screen opened.
        UserData::randomFreeCount = MAX_FREE_RANDOM_COUNT;
        UserData::questCountAds += 1;
        // The video can outlast this screen, so the reward is granted in either case and only the
        // label update needs the controller.
        if (self) self->RefreshRandomCounter();
    });
}

// Takes no free draw itself; OnRandomSkin does the counting. Without a manager there are no
// unlocked items to draw from and the result is the default selection.
void DollSkinController::ExecuteRandomSkin() {
    PushHistory();
    CategoryArray result = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;
    if (GameManagerData* manager = Manager()) {
        UserItemManager& unlocked = manager->userItem();
        // Done before the draw, so that the free items can be among the results.
        if (listAvailableItems) DressUpRules::AddFreeItemsIfMissing(unlocked, *listAvailableItems);
        result = DressUpRules::DrawRandomOutfit(unlocked);
    }
    const int open = OpenCategory();
    const int before = open >= 0 ? listItemIdSelected[static_cast<size_t>(open)] : 0;
    listItemIdSelected = result;
    // The paint paths survive a draw that has neither an outcoat nor a dress. For example, outcoat
    // -1 with dress 4 clears them, while -1 for both keeps them. The history entry pushed above
    // still holds the old paths.
    if (data && (result[static_cast<size_t>(kOutcoat)] != -1 || result[static_cast<size_t>(kDress)] != -1)) {
        data->paintImagePath.clear();
        data->iconImageName.clear();
    }
    UpdateSkinWithData();
    const Color hair = DressUpRules::RandomHairColor();
    if (data) data->SetHairColor(ToVec(hair));
    if (DollImage* view = characterImage.get()) view->ChangeHairColor(hair);
    RefreshOpenPageIfChanged(open, before);
    hasChangeData = true;
    LogEvent("random_skin");
}

void DollSkinController::RefreshRandomCounter() {
    const int free = UserData::randomFreeCount;
    // The counter box is found through whichever child is wired, the icon first. Icon and label
    // then exclude each other: 3 free draws show the number, 0 shows the video icon.
    GameObject* box = objRandomAdImage ? objRandomAdImage->parent()
                                       : (txtRandomFreeCount ? txtRandomFreeCount->gameObject()->parent() : nullptr);
    if (box) box->SetActive(true);
    if (GameObject* icon = objRandomAdImage.get()) icon->SetActive(free <= 0);
    if (Text* label = txtRandomFreeCount.get()) {
        label->gameObject()->SetActive(free > 0);
        label->text = std::to_string(free);
    }
}

// ---- saving and leaving --------------------------------------------------------------------------

void DollSkinController::SaveDecoreData(const std::string& name) {
    if (!data) return;
    if (!name.empty()) data->characterName = name;
    data->listSelectedItemId = listItemIdSelected;
    data->SetHairColor(ToVec(GetHairColor()));
    if (GameManagerData* manager = Manager()) manager->SaveNewCharacter(data);
}

void DollSkinController::OnNamePopupSaved() {
    // Counted while hasChangeData still tells whether there was something to save; the flag is
    // cleared at the end.
    if (hasChangeData) UserData::questCountAddDoll += 1;
    if (GameManagerData* manager = Manager()) {
        manager->isTryingWardrobe = false;
        manager->showSaveNoti = true;
    }
    // What is stored is what is shown now; leaving must not reload over it.
    hasChangeData = false;
}

void DollSkinController::SaveCurrentCharacter() {
    // The quest is counted first, because ApplyDataToCurrent clears the flag this test depends on.
    if (hasChangeData) UserData::questCountAddDoll += 1;
    ApplyDataToCurrent();
}

// Saves under the present name and goes home. It does not count the quest, so callers that want it
// counted do so beforehand. Without a manager it stops after clearing the flag and no scene is
// loaded.
void DollSkinController::ApplyDataToCurrent() {
    SaveDecoreData("");
    hasChangeData = false;
    GameManagerData* manager = Manager();
    if (!manager) return;
    manager->isTryingWardrobe = false;
    manager->selectedDecoreTab = 0;
    manager->showSaveNoti = true;
    manager->LoadToScene(ScreenType::home, 1.0f);
}

// Keeps the tried outfit by giving it to the doll the player came from, then returns home.
void DollSkinController::ApplyTryData() {
    SaveCharacter();
    if (GameManagerData* manager = Manager()) manager->LoadToScene(ScreenType::home, 1.0f);
}

void DollSkinController::SaveCharacter() {
    GameManagerData* manager = Manager();
    if (!manager) return;
    // What the player sees now, not the selection the doll was opened with.
    if (data) {
        data->listSelectedItemId = listItemIdSelected;
        data->SetHairColor(ToVec(GetHairColor()));
        // UserData::selectedCharacterId still names the doll the player came from, while data is
        // the doll on this screen. If both are the same record there is nothing to copy; if the id
        // finds no doll, the copy is skipped and the list is still saved.
        if (auto previous = manager->GetCharacterDataWithId(UserData::selectedCharacterId))
            if (previous != data) previous->CopySkin(*data);
    }
    manager->SaveData();
    manager->isTryingWardrobe = false;
    // The tried outfit now lives on the previous doll; nothing is left unsaved.
    hasChangeData = false;
}

void DollSkinController::CreateNewDoll() {
    AdControllerBase* ads = Ads();
    if (!ads) return;
    Ref<DollSkinController> self(this);
    ads->ShowVideo("popup_save_try_doll", "create_new_doll", nullptr, nullptr, [self] {
        UserData::questCountAds += 1;
        if (!self) return;
        // The id moves to the tried doll before the home scene is loaded, so the doll just kept is
        // the selected one there. The video is counted even if this screen has gone, but nothing
        // is saved then.
        if (self->data) UserData::selectedCharacterId = self->data->characterId;
        self->ApplyDataToCurrent();
    });
}

void DollSkinController::LoadImageScene() {
    GameManagerData* manager = Manager();
    // Cleared first because this method reloads the list itself; OnDestroy would otherwise reload
    // it a second time.
    hasChangeData = false;
    if (!manager) return;
    manager->isTryingWardrobe = false;
    manager->ReloadDollList();
    manager->selectedDecoreTab = 0;
    manager->LoadToScene(ScreenType::home, 1.0f);
}

bool DollSkinController::IsSavePopupShowing() const {
    return Showing(objPopupSave) || Showing(objPopupSaveTryDoll);
}

void DollSkinController::ShowPopup(GameObject* popup) {
    if (!popup) return;
    if (popup->activeSelf()) return;
    popup->SetActive(true);
}

// A popup with an AnimationPopup is closed through it and may stay active for a while; one without
// it is switched off directly. A popup that is already off is left alone.
void DollSkinController::HidePopup(GameObject* popup) {
    if (!popup || !popup->activeSelf()) return;
    if (auto* animation = popup->GetComponent<AnimationPopup>()) animation->OnHide();
    else popup->SetActive(false);
}

// Leaves at once when nothing has changed. A try always reaches the popup until something clears
// hasChangeData, as Start sets it.
void DollSkinController::OnBackToHomeTapped() {
    if (!hasChangeData) {
        LoadImageScene();
        return;
    }
    ShowPopup(isTryData ? objPopupSaveTryDoll.get() : objPopupSave.get());
}

// Closes at most one layer per press, in a fixed order: feature question, colour panel, name
// popup, save question. With none of them open it asks about saving, whether or not anything has
// changed.
void DollSkinController::OnBackTapped() {
    // The back key closes what is open on top first.
    if (Showing(objPopupFeatureSave)) {
        OnCancelOpenFeature();
        return;
    }
    if (Showing(objPopupHairColor)) {
        HidePopup(objPopupHairColor.get());
        return;
    }
    if (CachePopup* holder = popupCacheDollName.get(); holder && holder->gameObject()->activeInHierarchy()) {
        holder->OnHide();
        return;
    }
    if (IsSavePopupShowing()) {
        HidePopup(objPopupSave.get());
        HidePopup(objPopupSaveTryDoll.get());
        return;
    }
    ShowPopup(isTryData ? objPopupSaveTryDoll.get() : objPopupSave.get());
}

void DollSkinController::OnSaveTapped() {
    // A tried outfit needs a choice between the previous doll and a new one, so it goes to that
    // popup and not to naming.
    if (isTryData) {
        ShowPopup(objPopupSaveTryDoll.get());
        return;
    }
    CachePopup* holder = popupCacheDollName.get();
    // The prefab is checked before the holder is shown, so a missing one leads to the plain save
    // below and not to an empty popup.
    if (holder && Resources::Load(kNamePopupPath)) {
        MainPopupBridge::Show(holder);
        return;
    }
    // Without the name popup the doll keeps its name and is saved as the save popup does.
    SaveCurrentCharacter();
}

// ---- other features ------------------------------------------------------------------------------

void DollSkinController::AskFeature(std::function<void()> open) {
    if (!hasChangeData) {
        if (open) open();
        return;
    }
    ShowPopup(objPopupFeatureSave.get());
    // Set after showing: showing it again must not forget the new action.
    actionShowPopupAfterSave = std::move(open);
}

void DollSkinController::OnWardrobeTapped() {
    // The action keeps its own reference to the bridge and tests it when it runs, which may be
    // well after the tap.
    Ref<MainButtonBridge> bridge = mainButtonController;
    AskFeature([bridge] {
        if (bridge) bridge->OnWardrobeTapped();
    });
}

void DollSkinController::OnQuestTapped() {
    Ref<MainButtonBridge> bridge = mainButtonController;
    AskFeature([bridge] {
        if (bridge) bridge->OnQuestTapped();
    });
}

void DollSkinController::OnGalleryTapped() {
    Ref<MainButtonBridge> bridge = mainButtonController;
    AskFeature([bridge] {
        if (bridge) bridge->OnGalleryTapped();
    });
}

void DollSkinController::OnStoreTapped() {
    Ref<MainButtonBridge> bridge = mainButtonController;
    AskFeature([bridge] {
        if (bridge) bridge->OnStoreTapped();
    });
}

void DollSkinController::OnFeatureShowAfterSave(bool saveData) {
    // Taken before the popup closes: closing it forgets whatever is remembered.
    std::function<void()> action = std::move(actionShowPopupAfterSave);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    actionShowPopupAfterSave = nullptr;
    HidePopup(objPopupFeatureSave.get());
    if (saveData) {
        // Answering yes counts the quest like the other saves, but stays on this screen unless the
        // action leaves it.
        if (hasChangeData) UserData::questCountAddDoll += 1;
        GameManagerData* manager = Manager();
        bool listed = false;
        if (manager && data) {
            const auto& list = manager->userData().listCharacters;
            // Looked up before saving, because SaveDecoreData adds a new doll to the list and the
            // answer would then always be yes. The comparison is by shared pointer, so another
            // record with equal contents does not count. Only a doll that was already listed ends
            // the wardrobe try here.
            listed = std::find(list.begin(), list.end(), data) != list.end();
        }
        SaveDecoreData("");
        if (listed && manager) manager->isTryingWardrobe = false;
        if (action) action();
        hasChangeData = false;
    } else {
        // The edits stay in place and hasChangeData stays set, so if the action leads to another
        // scene, OnDestroy restores the stored list.
        if (action) action();
    }
}

void DollSkinController::OnCancelOpenFeature() {
    actionShowPopupAfterSave = nullptr;
    HidePopup(objPopupFeatureSave.get());
}

void DollSkinController::OnSwitchDecore() {
    GameManagerData* manager = Manager();
    if (!manager) return;
    // The manager holds the bar as a ScrollListItemBase; the cast makes this a no-op when the bar
    // is some other kind of list.
    if (auto* bar = dynamic_cast<DollDecoreController*>(manager->decoreController.get())) bar->Refresh();
}

void DollSkinController::DisplayPopupWardrobe(bool isShow) {
    GameManagerData* manager = Manager();
    MainPopupBridge* bridge = manager ? manager->mainPopupController.get() : nullptr;
    if (!bridge) return;
    // Showing goes through the bridge, while hiding speaks to the popup's holder directly and does
    // nothing when no holder is wired.
    if (isShow) bridge->DisplayWardrobe(false);
    else if (CachePopup* holder = bridge->popupCacheWardrobe.get()) holder->OnHide();
}

void DollSkinController::DisplayPopupStore(bool isShow) {
    GameManagerData* manager = Manager();
    MainPopupBridge* bridge = manager ? manager->mainPopupController.get() : nullptr;
    if (!bridge) return;
    if (isShow) MainPopupBridge::Show(bridge->popupCacheStore.get());
    else if (CachePopup* holder = bridge->popupCacheStore.get()) holder->OnHide();
}

void DollSkinController::OnHairColorTapped() {
    if (GameObject* bar = objHairColorBar.get()) bar->SetActive(!bar->activeSelf());
}

void DollSkinController::OnShowHairColor() { ShowPopup(objPopupHairColor.get()); }

void DollSkinController::OnHideHairColor() { HidePopup(objPopupHairColor.get()); }

// The event is dropped quietly when the services or the analytics controller are absent, so
// callers need no check of their own.
void DollSkinController::LogEvent(const std::string& name) const {
    if (GameServiceController::instance)
        if (FirebaseEventController* events = GameServiceController::instance->firebaseEvent()) events->LogEvent(name);
}
