/*
 * Runs the editor scene in which a photo, or a background template, is composed. Start turns the
 * edited record into child objects of decoreView and a background image; from then on those
 * objects, their sibling order and selectedBackgroundId are the working state, while the
 * background colour is written straight into the record. Edits made here raise hasChangeData and,
 * undo and redo aside, sit between BeginStep and CommitStep, which compare whole snapshots.
 * Leaving looks at hasChangeData to decide whether the player must first choose between saving and
 * going back to the stored records.
 */
#include "decoration/DecoreSceneController.h"

#include <algorithm>

#include "core/DollConst.h"
#include "core/UserData.h"
#include "decoration/DecoreBackgroundRules.h"
#include "decoration/DecoreCatalogAssets.h"
#include "decoration/DecoreObject.h"
#include "dressup/DollImage.h"
#include "dressup/ScrollListItemBase.h"
#include "dressup/TabScrollDoll.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "flow/GameManagerData.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"
#include "ui/MainButtonBridge.h"
#include "ui/MainPopupBridge.h"

namespace {

constexpr const char* kDollViewPath = "Doll/DollImage";
constexpr int kPhotoListTab = 4;
constexpr int kBackgroundListTab = 5;

FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

void LogEvent(const char* name) {
    if (FirebaseEventController* events = Events()) events->LogEvent(name);
}

// Reads an object into plain data for both CollectPlacedObjects and Snapshot. A property left out
// here is missing from both, and a change to it alone makes no undo step.
PlacedObjectState StateOf(const DecoreObject& o) {
    PlacedObjectState s;
    s.messageText = o.messageText;
    s.characterId = o.characterId;
    s.decoreId = o.decoreId;
    s.itemId = o.itemId;
    const RectTransform* t = o.transform();
    // Local to decoreView, the parent NewObject gives, so the values fit again when the object is
    // spawned from them.
    s.localPosition = t->localPosition();
    s.localScale = t->localScale;
    s.localRotation = t->localRotation;
    s.paintImagePath = o.paintImagePath;
    s.iconImageName = o.iconImageName;
    return s;
}

}  // namespace

// ---- life --------------------------------------------------------------------------------------

DecoreSceneController::Mode DecoreSceneController::ModeOnStart() {
    GameManagerData* manager = GameManagerData::instance.get();
    return manager && manager->isBackgroundEdit ? Mode::background : Mode::photo;
}

void DecoreSceneController::Awake() {
    instance = Ref<DecoreSceneController>(this);
    // Read once here, so changing isBackgroundEdit later takes effect only when the scene is
    // loaded again, as SaveBackgroundDecore and CancelBackgroundDecore do.
    mode_ = ModeOnStart();
    listSpecialBackgroundName = DecoreBackgroundRules::SpecialNames();
    listDefaultBackgroundName = DecoreBackgroundRules::DefaultNames();
}

void DecoreSceneController::Start() {
    gameManager = GameManagerData::instance;
    GameManagerData* manager = gameManager.get();
    if (!manager) return;
    if (isBackgroundMode()) {
        // With no template chosen, an empty record is put in place, so the lines below and the
        // later edits have one to work on.
        if (!manager->selectedBackground()) manager->SetSelectedBackground(std::make_shared<ImageDecoreData>());
        selectedBackgroundId = manager->selectedBackground()->idBackground;
        ComposeRecord(*manager->selectedBackground());
    } else {
        LoadSelectedPhoto();
    }
    // A one-shot request: lowered once served, so the next load of the scene does not repeat it.
    if (manager->isShowPaintGallery) {
        ShowPopup(objPopupPaintGallery.get());
        manager->isShowPaintGallery = false;
    }
    // Reset after composing, so building the scene counts neither as an unsaved change nor as a
    // step the player could undo.
    hasChangeData = false;
    history_.Clear();
    RefreshUndoButtons();
    if (manager->showSaveNoti) {
        ShowSavedNoti();
        manager->showSaveNoti = false;
    }
    manager->CheckShowPopupDelayOnStart();
}

void DecoreSceneController::OnDestroy() {
    // When one editor scene replaces another, the new controller's Awake may already have set
    // instance; clearing it without the test would lose the new one.
    if (instance.get() == this) instance.reset();
    // Edits live in the records themselves (the colour at once); leaving unsaved, whatever the
    // way, puts the records back as stored so that no later save writes what was dropped.
    if (hasChangeData && !quitting_)
        if (GameManagerData* manager = GameManagerData::instance.get()) manager->records().ReloadDecoreRecords();
}

void DecoreSceneController::OnApplicationQuit() {
    // Photo edits are stored on quitting without a question; template edits are not. The flag
    // below then keeps OnDestroy from reloading the records while the program closes.
    if (!isBackgroundMode()) SaveData();
    quitting_ = true;
    }

// The record that takes the edits of the current mode. It is null without a manager or a selected
// record, so callers test it.
ImageDecoreDataPtr DecoreSceneController::EditedRecord() const {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return nullptr;
    return isBackgroundMode() ? manager->selectedBackground() : manager->selectedPhoto();
}

// ---- composing -----------------------------------------------------------------------------------

void DecoreSceneController::LoadSelectedPhoto() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    const int selected = UserData::selectedPhoto;
    isNewPhoto = selected == -1;
    ImageDecoreDataPtr photo;
    for (const ImageDecoreDataPtr& p : manager->userDecoreData().listImageDatas)
        if (p && p->imageId == selected) {
            photo = p;
            break;
        }
    // Reached for -1 and for an id that no stored record has. The fresh record is made the
    // selected photo below, but is not added to the stored list here.
    if (!photo) photo = std::make_shared<ImageDecoreData>(UserData::currentPhotoCount);
    selectedBackgroundId = photo->idBackground;
    manager->SetSelectedPhoto(photo);
    ComposeRecord(*photo);
}

void DecoreSceneController::ComposeRecord(const ImageDecoreData& record) {
    // Saved front-most first, placed back-most first: each new object goes on top.
    const auto& items = record.listImageDecoreItems;
    // Records A, B, C with A in front are spawned as C, B, A, which leaves A as the last sibling,
    // on top. CollectPlacedObjects walks the children backwards and gives A, B, C again.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const ImageDecoreItemDataPtr& entry = *it;
        if (!entry) continue;
        // A characterId of -1 marks a catalogue item; any other value is a doll, which is left out
        // when its record is gone.
        if (entry->characterId == -1)
            SpawnItem(entry->decoreId, entry->itemId, entry->GetLocalPosition(), entry->GetScale(), entry->localRotation,
                      entry->messageText, false);
        else
            SpawnCharacter(entry);
    }
    ShowBackground(record.idBackground, record.bgColor);
}

// Sets the picture, the drawing mode and, for id 0 only, the colour. Any other id leaves the
// image's colour as it was, so callers that may come from a coloured plain background set white
// themselves.
void DecoreSceneController::ShowBackground(int idBackground, const glm::vec4& bgColor) {
    Image* background = backgroundImage.get();
    if (!background) return;
    // The conditional makes a new string, and the const reference keeps it alive to the end of the
    // function.
    const std::string& name =
        imageDecoreConfig ? imageDecoreConfig->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, idBackground)
                          : std::string();
    background->sprite = name.empty() ? nullptr : Sprite::Load(name);
    ApplyBackgroundDrawing(idBackground);
    if (idBackground == 0) background->color = Color(bgColor.r, bgColor.g, bgColor.b, bgColor.a);
}

// A value that IsStretched accepts means one picture over the whole image; any other value becomes
// the tiling density.
void DecoreSceneController::ApplyBackgroundDrawing(int idBackground) {
    Image* background = backgroundImage.get();
    if (!background) return;
    const float p = GetBackgroundPixelPerUnit(idBackground, imageDecoreConfig);
    if (DecoreBackgroundRules::IsStretched(p)) {
        background->type = Image::Type::Simple;
    } else {
        background->type = Image::Type::Tiled;
        background->pixelsPerUnitMultiplier = p;
    }
}

// Goes through instance, so it can be asked while no editor is loaded; the rules then get a null
// catalogue.
float DecoreSceneController::GetBackgroundPixelPerUnit(int id) {
    DecoreSceneController* scene = instance.get();
    return DecoreBackgroundRules::PixelPerUnit(id, scene ? scene->imageDecoreConfig : nullptr);
}

float DecoreSceneController::GetBackgroundPixelPerUnit(int id, const DecoreItemConfigScriptable* config) const {
    const std::string name = config ? config->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, id) : std::string();
    // The order decides: id 0 is settled before any name counts, and a picture named in both lists
    // is treated as special. A picture in neither list gets the normal value.
    if (id == 0) return defaultBackgroundPixelPerUnit;
    if (std::find(listSpecialBackgroundName.begin(), listSpecialBackgroundName.end(), name) !=
        listSpecialBackgroundName.end())
        return specialBackgroundPixelPerUnit;
    if (!name.empty() && std::find(listDefaultBackgroundName.begin(), listDefaultBackgroundName.end(), name) !=
                             listDefaultBackgroundName.end())
        return defaultBackgroundPixelPerUnit;
    return normalBackgroundPixelPerUnit;
}

bool DecoreSceneController::IsSpecialBackground(const std::string& picture) {
    return DecoreBackgroundRules::IsSpecialBackground(picture);
}

// ---- placing -------------------------------------------------------------------------------------

DecoreObject* DecoreSceneController::NewObject() {
    GameObject* view = decoreView.get();
    if (!view || !decoreObjectTemplate) return nullptr;
    GameObject* go = Instantiate(decoreObjectTemplate, view);
    DecoreObject* object = go ? go->GetComponent<DecoreObject>() : nullptr;
    if (!object) {
        if (go) Destroy(go);
        return nullptr;
    }
    go->SetAsLastSibling();
    return object;
}

DecoreObject* DecoreSceneController::SpawnItem(int decoreId, int itemId) {
    // A new bubble starts at the value of MAX_ZOOM_SCALE, other items at their natural size.
    const float s = decoreId == DecoreItemConfigScriptable::BUBBLE_CHATS ? 1.5f : 1.0f;
    // glm::quat takes w first, so this is no rotation. The final argument asks for the control
    // panel, which objects restored from a record do not get.
    return SpawnItem(decoreId, itemId, {0, static_cast<float>(DollConst::DEFAULT_POSITION_Y), 0}, {s, s, 1},
                     glm::quat(1, 0, 0, 0), "", true);
}

DecoreObject* DecoreSceneController::SpawnItem(int decoreId, int itemId, glm::vec3 position, glm::vec3 scale,
                                               glm::quat rotation, const std::string& messageText,
                                               bool showControlPanel) {
    DecoreObject* object = NewObject();
    if (!object) return nullptr;
    // Only raises a flag on the object; nothing opens during this call.
    if (showControlPanel) object->ShowControlPanel();
    object->messageText = messageText;
    object->decoreId = decoreId;
    object->itemId = itemId;
    object->characterId = -1;
    object->gameObject()->name = "placed_" + std::to_string(decoreId) + "_" + std::to_string(itemId);
    // Looks up the picture by the object's own decoreId and itemId, so it must follow their
    // assignment.
    object->ShowItemPicture(imageDecoreConfig);
    RectTransform* t = object->transform();
    t->SetLocalPosition(position);
    t->localScale = scale;
    t->localRotation = rotation;
    // Has to follow the scale assignment, because it undoes that scale on the panel and the text.
    // Without it, an item at (-0.5, 0.5) would show a mirrored panel at half size.
    object->KeepPanelUpright();
    return object;
}

DecoreObject* DecoreSceneController::SpawnCharacter(const ImageDecoreItemDataPtr& itemData) {
    if (!itemData) return nullptr;
    return SpawnCharacter(itemData, itemData->GetLocalPosition(), itemData->GetScale(), itemData->localRotation, nullptr,
                          false);
}

// Places a doll. Its picture comes from the caller, else from the doll list, else from a view
// drawn here from the doll's record. Without a picture or a record it gives null and places
// nothing, so one missing doll does not stop the rest of a photo from being composed.
DecoreObject* DecoreSceneController::SpawnCharacter(const ImageDecoreItemDataPtr& itemData, glm::vec3 localPosition,
                                                    glm::vec3 scale, glm::quat rotation, DollImage* characterImage,
                                                    bool showControlPanel) {
    if (!itemData) return nullptr;
    GameManagerData* manager = GameManagerData::instance.get();
    // A deleted doll drops out of the photo.
    DollDecoreDataPtr doll = manager ? manager->GetCharacterDataWithId(itemData->characterId) : nullptr;
    if (!characterImage)
        if (TabScrollDoll* list = TabScrollDoll::instance.get()) characterImage = list->GetSpriteCharacterWithId(itemData->characterId);
    GameObject* drawn = nullptr;  // a doll view made here from the record, when no cell has one
    if (!characterImage && doll) {
        if (const Prefab* prefab = Resources::Load(kDollViewPath)) {
            // A temporary view, parented to this controller instead of decoreView so that it does
            // not join the placed objects' sibling order.
            drawn = Instantiate(prefab, gameObject());
            DollImage* view = drawn ? drawn->GetComponentInChildren<DollImage>(true) : nullptr;
            if (view) {
                CategoryArray selection = doll->listSelectedItemId;
                CategoryArray order = doll->listSortOrderIndex;
                view->UpdateSkinWithData(selection, Color(doll->hairR, doll->hairG, doll->hairB, 1.0f), &order);
                characterImage = view;
            }
        }
    }
    if (!characterImage || !doll) {
        if (drawn) {
            drawn->SetActive(false);
            Destroy(drawn);
        }
        return nullptr;
    }
    DecoreObject* object = NewObject();
    if (!object) {
        if (drawn) Destroy(drawn);
        return nullptr;
    }
    if (showControlPanel) object->ShowControlPanel();
    object->characterId = itemData->characterId;
    object->iconImageName = itemData->iconImageName;
    object->paintImagePath = itemData->paintImagePath;
    object->gameObject()->name = "placed_doll_" + std::to_string(itemData->characterId);
    // The object gets its own copy of the view, which is why the temporary one can go right after.
    object->ShowCharacterPicture(characterImage->gameObject());
    if (drawn) {
        // Destruction waits for the end of the frame; switched off, the temporary doll is not
        // drawn until then.
        drawn->SetActive(false);
        Destroy(drawn);
    }
    RectTransform* t = object->transform();
    // Depth is flattened for dolls: z becomes 0 and the z scale 1, whatever the record holds.
    // Catalogue items keep theirs.
    t->SetLocalPosition({localPosition.x, localPosition.y, 0});
    t->localScale = {scale.x, scale.y, 1};
    t->localRotation = rotation;
    object->KeepPanelUpright();
    return object;
}

// Gives the live objects back to front, in sibling order. The vector is separate from the child
// list, so callers may switch off or destroy objects while walking it.
std::vector<DecoreObject*> DecoreSceneController::PlacedObjects() const {
    std::vector<DecoreObject*> out;
    GameObject* view = decoreView.get();
    if (!view) return out;
    for (int i = 0; i < view->childCount(); ++i) {
        GameObject* child = view->GetChild(i);
        // Deleted ones are switched off at once and go at the end of the frame.
        if (!child->activeSelf() || child->isPendingDestroy()) continue;
        if (DecoreObject* o = child->GetComponent<DecoreObject>()) out.push_back(o);
    }
    return out;
}

// Gives front to back, the order that ComposeRecord expects in a record.
std::vector<PlacedObjectState> DecoreSceneController::CollectPlacedObjects() const {
    std::vector<PlacedObjectState> out;
    const std::vector<DecoreObject*> objects = PlacedObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) out.push_back(StateOf(**it));
    return out;
}

void DecoreSceneController::OnImageItemTapped(int decoreId, int itemId) {
    // Opened before the first change, so the snapshot holds the scene as it was before the tap.
    BeginStep();
    hasChangeData = true;
    if (decoreId != DecoreItemConfigScriptable::BACKGROUNDS) {
        SpawnItem(decoreId, itemId);
        CommitStep();
        return;
    }
    selectedBackgroundId = itemId;
    Image* background = backgroundImage.get();
    const ImageDecoreDataPtr record = EditedRecord();
    if (background) {
        const std::string& name =
            imageDecoreConfig ? imageDecoreConfig->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, itemId)
                              : std::string();
        background->sprite = name.empty() ? nullptr : Sprite::Load(name);
    }
    if (itemId == DecoreItemConfigScriptable::PLAIN_BACKGROUND_ID) {
        if (background && record) background->color = Color(record->bgColor.r, record->bgColor.g, record->bgColor.b, record->bgColor.a);
        ApplyBackgroundDrawing(itemId);
        // Closed before the picker opens, so the change of background and the colour picked
        // afterwards are undone separately.
        CommitStep();
        OpenColorPicker();
        return;
    }
    // The image's colour tints its sprite, and white shows the picture as it is. The record's
    // bgColor is not touched, so going back to the plain background finds the old colour again.
    if (background) background->color = Color::white();
    ApplyBackgroundDrawing(itemId);
    CommitStep();
}

// ---- background ----------------------------------------------------------------------------------

glm::vec4 DecoreSceneController::CurrentBackgroundColor() const {
    const ImageDecoreDataPtr record = EditedRecord();
    return record ? record->bgColor : glm::vec4(1, 1, 1, 1);
}

void DecoreSceneController::ChangeBackgroundColor(const glm::vec4& color) {
    // Each call is an undo step of its own unless one is already open. Picking the colour already
    // set leaves equal snapshots and adds no step.
    BeginStep();
    // Only the record being edited takes the colour: a template edit never recolours the photo.
    if (isBackgroundMode()) {
        if (const ImageDecoreDataPtr record = EditedRecord()) record->bgColor = color;
    } else if (GameManagerData* manager = GameManagerData::instance.get()) {
        manager->ChangeDataBackgroundColor(color);
    }
    if (Image* background = backgroundImage.get()) background->color = Color(color.r, color.g, color.b, color.a);
    hasChangeData = true;
    CommitStep();
}

void DecoreSceneController::OpenColorPicker() { ShowPopup(objColorPicker.get()); }

// Replaces the background and the catalogue items with those of the selected template. Dolls
// already placed stay, and the whole exchange is one undo step.
void DecoreSceneController::ForceChangeBackgroundDecore() {
    GameManagerData* manager = GameManagerData::instance.get();
    const ImageDecoreDataPtr applied = manager ? manager->selectedBackground() : nullptr;
    if (!applied) return;
    BeginStep();
    std::vector<Ref<DecoreObject>> dolls;
    for (DecoreObject* o : PlacedObjects()) {
        if (o->isCharacter()) {
            dolls.emplace_back(o);
            continue;
        }
        o->gameObject()->SetActive(false);
        Destroy(o->gameObject());
    }
    selectedBackgroundId = applied->idBackground;
    ComposeRecord(*applied);
    // Raised one after another, the dolls keep their order among themselves: D1, D2, X, Y with new
    // items X and Y becomes X, Y, D1, D2.
    for (const Ref<DecoreObject>& doll : dolls)
        if (DecoreObject* o = doll.get()) o->gameObject()->SetAsLastSibling();
    // The template's colour comes with it, so an applied plain-colour template keeps its colour.
    if (!isBackgroundMode())
        if (const ImageDecoreDataPtr photo = manager->selectedPhoto(); photo && photo != applied) photo->bgColor = applied->bgColor;
    // ShowBackground sets no colour for ids other than 0, so a picture gets its white here;
    // otherwise it would keep the tint of an earlier plain background.
    if (Image* background = backgroundImage.get())
        background->color = applied->idBackground != 0
                                ? Color::white()
                                : Color(applied->bgColor.r, applied->bgColor.g, applied->bgColor.b, applied->bgColor.a);
    hasChangeData = true;
    CommitStep();
}

// ---- clearing and deleting -------------------------------------------------------------------------

void DecoreSceneController::ShowPopupClearAll() {
    // The question is shared with deleting a doll: each use binds its own answer.
    if (Button* yes = buttonYesClearPopup.get()) {
        // Without this, the answer bound by an earlier question would run as well, and clearing a
        // photo could also remove a doll.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(this, [this] { OnClearAll(); });
    }
    if (Text* text = txtClearPopup.get()) text->text = "要清空这张照片上的所有东西吗？";
    // The question about deleting a doll may have left its picture switched on.
    if (GameObject* popup = objClearPopup.get())
        if (GameObject* picture = popup->Find("content/imgDeleteDoll")) picture->SetActive(false);
    ShowPopup(objClearPopup.get());
}

void DecoreSceneController::OnClearAll() {
    BeginStep();
    hasChangeData = true;
    for (DecoreObject* o : PlacedObjects()) {
        // Switched off at once, so the snapshot taken in CommitStep already finds the scene empty
        // although the objects are destroyed later.
        o->gameObject()->SetActive(false);
        Destroy(o->gameObject());
    }
    // Nothing is written to the record here: the saves store the selected background.
    selectedBackgroundId = 0;
    if (Image* background = backgroundImage.get()) {
        background->color = Color::white();
        const std::string& name =
            imageDecoreConfig ? imageDecoreConfig->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, 0) : std::string();
        background->sprite = name.empty() ? nullptr : Sprite::Load(name);
    }
    HideClearPopup();
    CommitStep();
}

void DecoreSceneController::ShowPopupDeleteCharacter(const DollDecoreDataPtr& data) {
    if (!data) return;
    if (Button* yes = buttonYesClearPopup.get()) {
        yes->onClick.RemoveAllListeners();
        // The pointer is captured by copy, so the answer still applies to the doll that was asked
        // about. The doll is removed before the list is loaded again, so its cell is gone too, and
        // the save comes last.
        yes->onClick.AddListener(this, [this, data] {
            GameManagerData* manager = GameManagerData::instance.get();
            if (manager) manager->RemoveCharacter(data);
            if (TabScrollDoll* list = TabScrollDoll::instance.get()) list->LoadListCharacters();
            HideClearPopup();
            if (manager) manager->SaveData();
        });
    }
    if (Text* text = txtClearPopup.get()) text->text = "确定要移除「" + data->characterName + "」吗？\n移除后就找不回来了。";
    if (GameObject* popup = objClearPopup.get())
        if (GameObject* picture = popup->Find("content/imgDeleteDoll")) {
            Image* image = picture->GetComponent<Image>();
            TabScrollDoll* list = TabScrollDoll::instance.get();
            if (image) image->sprite = list ? list->PictureOf(*data) : nullptr;
            // Without a sprite the picture is hidden, so the popup does not show a blank box.
            picture->SetActive(image && image->sprite);
        }
    ShowPopup(objClearPopup.get());
}

void DecoreSceneController::HideClearPopup() { HidePopup(objClearPopup.get()); }

// ---- saving ----------------------------------------------------------------------------------------

void DecoreSceneController::SaveData() {
    // A background being edited is saved only by its own save: a photo save here would write the
    // template's items into the photo.
    if (isBackgroundMode()) return;
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    // Lowered so that leaving after a save neither asks the question nor makes OnDestroy reload
    // the records.
    hasChangeData = false;
    UserData::hasNewImageData = true;
    manager->SaveDataWithImageDecore();
    // An open photo tab is refreshed now because its thumbnails are on screen; a hidden list
    // compares its records when it is next shown.
    if (ScrollListItemBase* bar = manager->decoreController.get(); bar && bar->lastDecoreIndex == kPhotoListTab)
        bar->RefreshCurrentPage();
}

void DecoreSceneController::SaveAndBack() {
    if (isBackgroundMode()) return;
    SaveData();
    if (GameManagerData* manager = GameManagerData::instance.get()) {
                manager->LoadToScene(ScreenType::decore, 1.0f);
    }
}

void DecoreSceneController::ShowSavedNoti() { ShowPopup(objSaveNoti.get()); }
void DecoreSceneController::ShowSaveFailedNoti() { ShowPopup(objSaveFailedNoti.get()); }

// ---- leaving ------------------------------------------------------------------------------------------

void DecoreSceneController::ReloadRecords() {
    if (GameManagerData* manager = GameManagerData::instance.get()) manager->records().ReloadDecoreRecords();
    hasChangeData = false;
}

void DecoreSceneController::BackToHome() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    ReloadRecords();
        manager->LoadToScene(ScreenType::decore, 1.0f);
}

void DecoreSceneController::OnBackTapped() {
    if (hasChangeData) {
        // Clears an action left by an earlier question that was closed unanswered; otherwise a yes
        // or no here would run that one.
        pendingLeave_ = nullptr;  // the answers reload the scene
        ShowPopup(objPopupSave.get());
        return;
    }
    BackToHome();
}

// Runs the action at once when nothing is unsaved, otherwise keeps it until the player answers.
// One action is kept at a time, so a later request replaces an earlier one.
void DecoreSceneController::LeaveAsking(std::function<void()> leave) {
    if (!leave) return;
    if (!hasChangeData) {
                leave();
        return;
    }
    pendingLeave_ = std::move(leave);
    ShowPopup(objPopupSave.get());
}

void DecoreSceneController::OnLeaveSaveYes() {
    HidePopup(objPopupSave.get());
    // Taken out before it runs, so the action may itself ask again without its new request being
    // wiped afterwards. A moved-from std::function has no guaranteed content, hence the explicit
    // null.
    auto leave = std::move(pendingLeave_);
    pendingLeave_ = nullptr;
    if (!leave) {
        SaveAndBack();
        return;
    }
    // Saving comes first because the action may change UserData::selectedPhoto, as the new-photo
    // one does, and the save belongs to the photo still on screen.
    SaveData();
        leave();
}

void DecoreSceneController::OnLeaveSaveNo() {
    HidePopup(objPopupSave.get());
    auto leave = std::move(pendingLeave_);
    pendingLeave_ = nullptr;
    if (!leave) {
        BackToHome();
        return;
    }
    // The action then starts from the stored records, and with hasChangeData lowered it does not
    // meet the same question again.
    ReloadRecords();
        leave();
}

// Uses a question of its own because both answers open the gallery over the editor, while the
// answers to objPopupSave leave the scene.
void DecoreSceneController::OnGalleryTapped() {
    if (hasChangeData) {
        ShowPopup(popupCacheGallerySave.get());
        return;
    }
    if (MainButtonBridge* buttons = mainButtonController.get()) buttons->OnGalleryTapped();
}

void DecoreSceneController::OnGallerySaveYes() {
    HidePopup(popupCacheGallerySave.get());
    SaveData();
    if (MainButtonBridge* buttons = mainButtonController.get()) buttons->OnGalleryTapped();
}

void DecoreSceneController::OnGallerySaveNo() {
    HidePopup(popupCacheGallerySave.get());
    // The gallery shows the photos as stored; the photo on screen keeps its changes, and leaving
    // through the gallery still asks.
    if (GameManagerData* manager = GameManagerData::instance.get()) manager->records().ReloadDecoreRecords();
    if (MainButtonBridge* buttons = mainButtonController.get()) buttons->OnGalleryTapped();
}

void DecoreSceneController::OnBackBackgroundEditTapped() {
    if (hasChangeData) {
        ShowPopup(objPopupSaveBackground.get());
        return;
    }
    CancelBackgroundDecore();
}

void DecoreSceneController::SaveBackgroundDecore() {
    if (!isBackgroundMode()) return;
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    HidePopup(objPopupSaveBackground.get());
    manager->SaveBackgroundDecoreData();
    hasChangeData = false;
    // ModeOnStart reads this when the next scene wakes; left up, the editor would open in
    // background mode again. Cancelling lowers it for the same reason.
    manager->isBackgroundEdit = false;
    manager->selectedDecoreTab = kBackgroundListTab;
        manager->LoadToScene(ScreenType::decore, 1.0f);
    LogEvent("save_background");
    manager->showSaveNoti = true;
}

void DecoreSceneController::CancelBackgroundDecore() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    HidePopup(objPopupSaveBackground.get());
    // Puts the template back as stored before leaving, so the dropped edits cannot reach a later
    // save.
    ReloadRecords();
    manager->isBackgroundEdit = false;
    manager->selectedDecoreTab = kBackgroundListTab;
        manager->LoadToScene(ScreenType::decore, 1.0f);
}

void DecoreSceneController::OnCreateNewPhoto() {
    LeaveAsking([] {
        GameManagerData* manager = GameManagerData::instance.get();
        if (!manager) return;
        // Set inside the action, not before the question, so a player who closes the question and
        // goes on editing keeps the current selection.
        UserData::selectedPhoto = -1;
        LogEvent("create_new_photo");
        manager->LoadToScene(ScreenType::decore, 1.0f);
    });
}

void DecoreSceneController::LoadCharacterDecoreScreen(bool saveData) {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager) return;
    if (saveData && !isBackgroundMode()) manager->SaveDataWithImageDecore();
        manager->LoadToScene(ScreenType::character, 1.0f);
    SaveData();
}

void DecoreSceneController::OnPaintTapped() {
    if (GameObject* dot = objPaintNoti.get(); dot && dot->activeSelf()) {
        // The dot goes out at the tap, before any question, so it stays out even if the player
        // then decides to stay.
        UserData::isOpenedPaint = true;
        dot->SetActive(false);
    }
    LeaveAsking([this] {
        if (MainButtonBridge* buttons = mainButtonController.get()) buttons->OnPaintTapped();
    });
}

void DecoreSceneController::ShowPopupDailySigin() {
    if (GameManagerData* manager = GameManagerData::instance.get()) ShowPopup(manager->objPopupDaily.get());
}

// Does nothing until the manager, the bridge and the popup's holder all exist. Hiding goes through
// the holder's own OnHide, not SetActive.
void DecoreSceneController::DisplayPopupWardrobe(bool isShow) {
    MainPopupBridge* bridge = GameManagerData::instance ? GameManagerData::instance->mainPopupController.get() : nullptr;
    CachePopup* holder = bridge ? bridge->popupCacheWardrobe.get() : nullptr;
    if (!holder) return;
    if (isShow) MainPopupBridge::Show(holder);
    else holder->OnHide();
}

void DecoreSceneController::DisplayPopupStore(bool isShow) {
    MainPopupBridge* bridge = GameManagerData::instance ? GameManagerData::instance->mainPopupController.get() : nullptr;
    CachePopup* holder = bridge ? bridge->popupCacheStore.get() : nullptr;
    if (!holder) return;
    if (isShow) MainPopupBridge::Show(holder);
    else holder->OnHide();
}

// ---- popups --------------------------------------------------------------------------------------------

void DecoreSceneController::ShowPopup(GameObject* popup) {
    if (!popup) return;
    if (popup->activeSelf()) popup->SetActive(false);  // shown again: its entry plays again
    popup->SetActive(true);
}

void DecoreSceneController::HidePopup(GameObject* popup) {
    if (!popup || !popup->activeSelf()) return;
    // A popup's own way of closing comes first: AnimationPopup, then CachePopup, and a plain
    // object is just switched off. One already off was turned away above, so OnHide is not run on
    // it again.
    if (auto* animation = popup->GetComponent<AnimationPopup>()) animation->OnHide();
    else if (auto* holder = popup->GetComponent<CachePopup>()) holder->OnHide();
    else popup->SetActive(false);
}

// ---- undo and redo --------------------------------------------------------------------------------------

PhotoSnapshot DecoreSceneController::Snapshot() const {
    PhotoSnapshot s;
    s.idBackground = selectedBackgroundId;
    s.bgColor = CurrentBackgroundColor();
    for (DecoreObject* o : PlacedObjects()) s.items.push_back(StateOf(*o));
    return s;
}

// Steps do not nest: a second BeginStep keeps the first snapshot, and the first CommitStep closes
// the step for both.
void DecoreSceneController::BeginStep() {
    if (stepOpen_) return;
    stepOpen_ = true;
    stepBefore_ = Snapshot();
}

void DecoreSceneController::CommitStep() {
    if (!stepOpen_) return;
    stepOpen_ = false;
    // A gesture that ends where it began gives equal snapshots and adds nothing. The comparison is
    // finished before the move gives stepBefore_ away, and the assignment below puts it back to a
    // known state.
    if (!(stepBefore_ == Snapshot())) history_.Push(std::move(stepBefore_));
    stepBefore_ = PhotoSnapshot{};
    RefreshUndoButtons();
}

void DecoreSceneController::Undo() {
    if (stepOpen_) return;  // a gesture in progress finishes first
    PhotoSnapshot target;
    // The present state goes in so that the history can offer it for Redo. False means there is
    // nothing to go back to, and the scene is left alone.
    if (!history_.Undo(Snapshot(), target)) return;
    RestoreSnapshot(target);
}

void DecoreSceneController::Redo() {
    if (stepOpen_) return;
    PhotoSnapshot target;
    if (!history_.Redo(Snapshot(), target)) return;
    RestoreSnapshot(target);
}

// Rebuilds the scene instead of changing what differs, so DecoreObject pointers taken earlier must
// not be used afterwards, and no panel is asked for. A doll deleted since the snapshot does not
// come back, because SpawnCharacter finds no record for it.
void DecoreSceneController::RestoreSnapshot(const PhotoSnapshot& snapshot) {
    for (DecoreObject* o : PlacedObjects()) {
        o->gameObject()->SetActive(false);
        Destroy(o->gameObject());
    }
    selectedBackgroundId = snapshot.idBackground;
    // Written to the record as well as the image, because the next Snapshot reads the colour from
    // there.
    if (const ImageDecoreDataPtr record = EditedRecord()) record->bgColor = snapshot.bgColor;
    for (const PlacedObjectState& s : snapshot.items) {
        if (s.characterId == -1) {
            SpawnItem(s.decoreId, s.itemId, s.localPosition, s.localScale, s.localRotation, s.messageText, false);
        } else {
            auto item = std::make_shared<ImageDecoreItemData>();
            item->SetData(s);
            SpawnCharacter(item, s.localPosition, s.localScale, s.localRotation, nullptr, false);
        }
    }
    ShowBackground(snapshot.idBackground, snapshot.bgColor);
    if (snapshot.idBackground != 0)
        if (Image* background = backgroundImage.get()) background->color = Color::white();
    // Raised even when the step returns to the state last saved, so leaving after that still asks.
    hasChangeData = true;
    RefreshUndoButtons();
}

void DecoreSceneController::RefreshUndoButtons() {
    if (Button* b = undoButton.get()) b->interactable = history_.CanUndo();
    if (Button* b = redoButton.get()) b->interactable = history_.CanRedo();
}

// ---- the selected object and the keys --------------------------------------------------------------------

DecoreObject* DecoreSceneController::SelectedObject() const {
    DecoreObject* selected = nullptr;
    for (DecoreObject* o : PlacedObjects())
        if (o->panelOpen()) selected = o;  // the top-most open one
    return selected;
}

void DecoreSceneController::NudgeSelected(glm::vec2 delta) {
    DecoreObject* o = SelectedObject();
    if (!o) return;
    BeginStep();
    RectTransform* t = o->transform();
    const glm::vec3 p = t->localPosition();
    // Moves in decoreView's local units and keeps z. The object's own scale and rotation play no
    // part, so a turned or mirrored object still goes the way the arrow points.
    t->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    hasChangeData = true;
    CommitStep();
}

void DecoreSceneController::ScaleSelectedBy(float steps) {
    DecoreObject* o = SelectedObject();
    if (!o || steps == 0) return;
    // The size is read from y, because the sign of x carries the mirror. SetUniformScale puts the
    // mirror back.
    const float now = std::fabs(o->transform()->localScale.y);
    const float next = now + steps * 0.05f;
    // The handle's limits: never below the smallest scale, never reaching the largest.
    if (next < DecoreObject::MIN_ZOOM_SCALE || next >= DecoreObject::MAX_ZOOM_SCALE) {
        // From 1.46, one step up gives 1.51, clamped to 1.499; the next gives 1.549, clamped to
        // the same 1.499, and returns below without an undo step. From 0.37, one step down gives
        // 0.32, clamped to 0.35.
        const float clamped = std::clamp(next, DecoreObject::MIN_ZOOM_SCALE, DecoreObject::MAX_ZOOM_SCALE - 0.001f);
        if (std::fabs(clamped - now) < 1e-6f) return;
        BeginStep();
        o->SetUniformScale(clamped);
    } else {
        BeginStep();
        o->SetUniformScale(next);
    }
    hasChangeData = true;
    CommitStep();
}

void DecoreSceneController::RotateSelectedBy(float degrees) {
    DecoreObject* o = SelectedObject();
    if (!o || degrees == 0) return;
    BeginStep();
    RectTransform* t = o->transform();
    // Multiplied from the left, so the turn is about the parent's z axis and positive degrees go
    // counter-clockwise. The mirror sits in the scale, so a mirrored object turns the same way.
    t->localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * t->localRotation;
    hasChangeData = true;
    CommitStep();
}

void DecoreSceneController::DeleteSelected() {
    // Uses the panel's own delete operation, so the key and the button act alike.
    if (DecoreObject* o = SelectedObject()) o->OnDeleteTapped();
}

// While text is being typed, Backspace and the arrows belong to the field. Without this test,
// Backspace would delete the very bubble being written in.
bool DecoreSceneController::TypingText() {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    GameObject* selected = events->currentSelectedGameObject();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return (field && field->isFocused()) || events->textInputActive();
}

void DecoreSceneController::Update() {
    // Handled before the hint, so a deletion by key is already counted when the scene is tested
    // for being empty.
    HandleKeys();
    if (GameObject* hint = objEmptyHint.get()) {
        const bool empty = PlacedObjects().empty();
        if (hint->activeSelf() != empty) hint->SetActive(empty);
    }
}

void DecoreSceneController::HandleKeys() {
    if (TypingText()) return;
    const bool ctrl = Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl");
    const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. The return below keeps the other keys out while
    // Ctrl is held, so Ctrl with Delete or an arrow does nothing.
    if (ctrl) {
        if (Input::GetKeyDown("Z")) shift ? Redo() : Undo();
        else if (Input::GetKeyDown("Y")) Redo();
        return;
    }
    if (Input::GetKeyDown("Delete") || Input::GetKeyDown("Backspace")) DeleteSelected();
    // The back key first puts the selected object down.
    if (Input::GetKeyDown("Escape"))
        if (DecoreObject* o = SelectedObject()) o->OnDeselect();
    // An arrow moves the object 10 units for each press, or 1 with Shift for fine placing. Each
    // press is a separate undo step.
    const float step = shift ? 1.0f : 10.0f;
    if (Input::GetKeyDown("Left")) NudgeSelected({-step, 0});
    if (Input::GetKeyDown("Right")) NudgeSelected({step, 0});
    if (Input::GetKeyDown("Up")) NudgeSelected({0, step});
    if (Input::GetKeyDown("Down")) NudgeSelected({0, -step});
}

