/*
 * Fills a slot cell from its saved record and turns taps into a choice, a video question or a
 * scene load. LoadDecoreFromData keeps the record, rebuilds the thumbnail and ends in UpdateView,
 * which sets the name, lock and marks. OnClick sends an open slot to OnSelectedDecore and a locked
 * one through the video to UnlockPhoto and OnApply. The background cell overrides those steps, so
 * the same flow picks or edits a background. The selection itself is held by GameManagerData, not
 * by the cell.
 */
#include "decoration/ButtonPhotoPreview.h"

#include "core/DollConst.h"
#include "core/UserData.h"
#include "decoration/DecoreBackgroundRules.h"
#include "decoration/DecoreCatalogAssets.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecorePopup.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/SlotLists.h"
#include "dressup/DollImage.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/GameServiceController.h"
#include "ui/PopupAdVideo.h"

namespace {

constexpr const char* kDollViewPath = "Doll/DollImage";
// Where a doll sits in its placed object, as the editor places it.
constexpr glm::vec3 kDollPosition{0, -100, 0};
constexpr float kDollScale = 0.9f;

// Opens the editor on a photo, asking first when the open photo has unsaved changes.
void LeaveFor(std::function<void()> leave) {
    // With an editor scene present, the scene decides when the action runs; without one it runs at
    // once.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->LeaveAsking(std::move(leave));
    else if (leave) leave();
}

}  // namespace

// ---- photo cell -----------------------------------------------------------------------------------

bool ButtonPhotoPreview::IsSelected() const {
    GameManagerData* manager = GameManagerData::instance.get();
    // Compares the record itself, not imageId; a cell without data is not selected even when the
    // manager has no photo.
    return manager && data && data == manager->selectedPhoto();
}

void ButtonPhotoPreview::OnSelectedDecore() {
    // The action captures copies instead of the cell, because it may run only after the player has
    // answered, when this cell may be gone.
    ImageDecoreDataPtr record = data;
    const int id = imageId;
    LeaveFor([record, id] {
        GameManagerData* manager = GameManagerData::instance.get();
        if (!manager) return;
        UserData::selectedPhoto = id;
        manager->SetSelectedPhoto(record);
        manager->LoadToScene(ScreenType::decore, 0.5f);
    });
}

bool ButtonPhotoPreview::IsPhotoLocked() const { return SlotLists::IsLocked(GetKeynameDataLocked(), imageId); }

void ButtonPhotoPreview::UnlockPhoto() { SlotLists::Unlock(GetKeynameDataLocked(), imageId); }

void ButtonPhotoPreview::UpdateView() {
    // Refreshed first: the name texts and the background cell's edit button read isLocked later in
    // the same update.
    isLocked = IsPhotoLocked();
    UpdateTextName();
    if (GameObject* lock = objLockIcon.get()) lock->SetActive(isLocked);
    // The preview shows a photo; an open slot with nothing in it has nothing to show yet.
    const bool empty = !data || data->listImageDecoreItems.empty();
    // An open slot shows exactly one of these two, a locked slot neither. A record with a chosen
    // background but no objects still counts as empty.
    if (GameObject* view = objButtonView.get()) view->SetActive(!isLocked && !empty);
    if (GameObject* hint = objEmptyIcon.get()) hint->SetActive(!isLocked && empty);
    UpdateSelectedState();
}

void ButtonPhotoPreview::UpdateTextName() {
    const std::string name = SlotLists::PhotoName(imageId);
    if (Text* t = txtName.get()) {
        t->text = name;
        t->gameObject()->SetActive(isLocked);
    }
    if (Text* t = txtmName.get()) {
        t->text = name;
        t->gameObject()->SetActive(!isLocked);
    }
}

void ButtonPhotoPreview::UpdateSelectedState() {
    if (GameObject* mark = objSelectedIcon.get()) mark->SetActive(IsSelected());
}

void ButtonPhotoPreview::OnClick() {
    if (!data || IsSelected()) return;
    if (!IsPhotoLocked()) {
        OnSelectedDecore();
        return;
    }
    DecorePopup* owner = list.get();
    PopupAdVideo* question = owner ? owner->VideoQuestion() : nullptr;
    if (!question) return;
    // The question and the video outlast this call, so the cell is looked up again through a Ref;
    // if it has been destroyed, nothing is unlocked or counted.
    Ref<ButtonPhotoPreview> self(this);
    const std::string placement = GetVideoEventName(), reward = GetVideoRewardName();
    question->Show([self, placement, reward] {
        GameServiceController* hub = GameServiceController::instance.get();
        AdControllerBase* ads = hub ? hub->adsController() : nullptr;
        if (!ads) return;
        ads->ShowVideo(placement, reward, nullptr, nullptr, [self] {
            ButtonPhotoPreview* cell = self.get();
            if (!cell) return;
            // The unlock is stored before OnApply, which may leave for another scene. A photo cell
            // opens its photo there, a background cell goes to editing.
            cell->UnlockPhoto();
            cell->OnApply();
            UserData::questCountAds += 1;
        });
    });
}

void ButtonPhotoPreview::OnViewTapped() {
    if (DecorePopup* owner = list.get()) owner->ShowPreview(this);
}

int ButtonPhotoPreview::shownObjects() const {
    GameObject* view = decoreView.get();
    if (!view) return 0;
    // Destroyed children can stay under the view for a while, so a count taken right after a
    // reload has to skip them.
    int n = 0;
    for (int i = 0; i < view->childCount(); ++i)
        if (!view->GetChild(i)->isPendingDestroy()) ++n;
    return n;
}

void ButtonPhotoPreview::LoadDecoreFromData(const ImageDecoreDataPtr& record) {
    data = record;
    GameObject* view = decoreView.get();
    if (view) {
        // Runs backwards so the remaining indexes stay valid if a child leaves the list. Each
        // child is hidden first, since its destruction may come later and old objects would show
        // among the new ones.
        for (int i = view->childCount() - 1; i >= 0; --i) {
            GameObject* child = view->GetChild(i);
            child->SetActive(false);
            Destroy(child);
        }
    }
    if (record && view && decoreObjectTemplate) {
        GameManagerData* manager = GameManagerData::instance.get();
        const auto& items = record->listImageDecoreItems;
        // Saved front-most first, placed back-most first, as the editor composes it.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const ImageDecoreItemDataPtr& entry = *it;
            if (!entry) continue;
            DollDecoreDataPtr doll;
            // An id of -1 marks a plain item. Any other id is a doll, whose look comes from the
            // manager's record and not from the photo entry.
            if (entry->characterId != -1) {
                doll = manager ? manager->GetCharacterDataWithId(entry->characterId) : nullptr;
                if (!doll) continue;  // a deleted doll drops out of the thumbnail
            }
            GameObject* go = Instantiate(decoreObjectTemplate, view);
            DecoreObject* object = go ? go->GetComponent<DecoreObject>() : nullptr;
            if (!object) {
                if (go) Destroy(go);
                continue;
            }
            object->characterId = entry->characterId;
            object->decoreId = entry->decoreId;
            object->itemId = entry->itemId;
            object->messageText = entry->messageText;
            if (doll) {
                go->name = "thumb_doll_" + std::to_string(entry->characterId);
                // Drawn from the doll's record, straight into the object.
                if (GameObject* dollRoot = Instantiate(Resources::Load(kDollViewPath), go)) {
                    dollRoot->name = "characterImage";
                    RectTransform* d = dollRoot->transform();
                    d->anchorMin = d->anchorMax = {0.5f, 0.5f};
                    d->SetLocalPosition(kDollPosition);
                    d->localScale = {kDollScale, kDollScale, 1};
                    dollRoot->SetAsFirstSibling();
                    if (DollImage* dressed = dollRoot->GetComponentInChildren<DollImage>(true)) {
                        // The order is handed over by pointer, so working on copies keeps the
                        // drawing from changing the doll's saved record.
                        CategoryArray selection = doll->listSelectedItemId;
                        CategoryArray order = doll->listSortOrderIndex;
                        dressed->UpdateSkinWithData(selection, Color(doll->hairR, doll->hairG, doll->hairB, 1.0f), &order);
                    }
                }
                object->ShowCharacterPicture(nullptr);
            } else {
                go->name = "thumb_" + std::to_string(entry->decoreId) + "_" + std::to_string(entry->itemId);
                object->ShowItemPicture(imageDecoreConfig);
            }
            RectTransform* t = go->transform();
            t->SetLocalPosition(entry->GetLocalPosition());
            t->localScale = entry->GetScale();
            t->localRotation = entry->localRotation;
            object->MakeThumbnail();
        }
    }
    if (record) ShowBackground(*record);
    // Runs for a null record too: the old objects are gone by then, and an open slot shows its
    // empty mark.
    UpdateView();
}

void ButtonPhotoPreview::ShowBackground(const ImageDecoreData& record) {
    Image* background = backgroundImage.get();
    if (!background) return;
    // Without a config the name is empty and the sprite is cleared. The reference keeps the
    // temporary string alive until the method ends.
    const std::string& name =
        imageDecoreConfig ? imageDecoreConfig->GetSprite(DecoreItemConfigScriptable::BACKGROUNDS, record.idBackground)
                          : std::string();
    background->sprite = name.empty() ? nullptr : Sprite::Load(name);
    // The shared drawing rules, so a list outside the editor draws backgrounds as the editor does.
    const float p = DecoreBackgroundRules::PixelPerUnit(record.idBackground, imageDecoreConfig);
    if (DecoreBackgroundRules::IsStretched(p)) {
        background->type = Image::Type::Simple;
    } else {
        background->type = Image::Type::Tiled;
        // A larger multiplier makes smaller tiles: a value of 2 from the rules becomes 6 here, so
        // each tile is a third of the size it would have at 2.
        background->pixelsPerUnitMultiplier = p * BG_SCALE;
    }
    // Only the plain background takes the record's colour. The others are set back to white, or a
    // tint from an earlier record would stay on the sprite.
    if (record.idBackground == DecoreItemConfigScriptable::PLAIN_BACKGROUND_ID)
        background->color = Color(record.bgColor.r, record.bgColor.g, record.bgColor.b, record.bgColor.a);
    else
        background->color = Color::white();
}

// ---- background cell ------------------------------------------------------------------------------

void ButtonBackgroundPreview::OnSelectedDecore() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager || !data) return;
    // The manager gets the new choice before the open scene is told to change; no scene is loaded,
    // so only this cell is updated.
    manager->SetSelectedBackground(data);
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->ForceChangeBackgroundDecore();
    UpdateView();
}

void ButtonBackgroundPreview::OnEditTapped() {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager || !data) return;
    // The selection and the flag are both in place before the load, so the next scene can start in
    // background mode on this record.
    manager->SetSelectedBackground(data);
    manager->isBackgroundEdit = true;
    // The photo being edited is saved first.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->SaveData();
    manager->LoadToScene(ScreenType::decore, 1.0f);
}

void ButtonBackgroundPreview::UpdateView() {
    // The base goes first because it refreshes isLocked, which decides whether the edit button
    // shows.
    ButtonPhotoPreview::UpdateView();
    if (GameObject* edit = objButtonEdit.get()) edit->SetActive(!isLocked);
}

void ButtonBackgroundPreview::UpdateTextName() {
    // One text carries the name whether the slot is locked or open, so the other stays hidden.
    if (Text* t = txtmName.get()) {
        t->text = SlotLists::BackgroundName(imageId);
        t->gameObject()->SetActive(true);
    }
    if (Text* t = txtName.get()) t->gameObject()->SetActive(false);
}
