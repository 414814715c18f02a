/*
 * Shows saved records as a grid of thumbnail cells and carries out what the player does with them.
 * Start builds the cells; later showings compare a text made from the current records with the one
 * kept at the last build. Awake enters the list in a registry held by the current engine and
 * OnDestroy takes it out, which lets the static RemovePhoto refresh the photo lists without
 * knowing who owns them. With the editor loaded, creating a photo goes through its leave question
 * first.
 */
#include "decoration/DecorePopup.h"

#include <algorithm>

#include "core/DollConst.h"
#include "core/RecordJson.h"
#include "core/UserData.h"
#include "decoration/BackgroundDecorePopup.h"
#include "decoration/ButtonPhotoPreview.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PreviewPhotoPopup.h"
#include "decoration/SlotLists.h"
#include "engine/Engine.h"
#include "flow/GameManagerData.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"
#include "ui/PopupAdVideo.h"

namespace {

// The live lists of the current engine, so a change reaches every one of them.
struct LiveLists {
    std::vector<Ref<DecorePopup>> items;
};
// Null while no engine is current; callers check before registering, leaving or refreshing.
std::vector<Ref<DecorePopup>>* Lists() {
    Engine* e = Engine::Current();
    return e ? &e->Local<LiveLists>().items : nullptr;
}

FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

MainPopupBridge* Bridge() {
    GameManagerData* manager = GameManagerData::instance.get();
    return manager ? manager->mainPopupController.get() : nullptr;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void DecorePopup::Awake() {
    userDataManager = GameManagerData::instance;
    if (auto* lists = Lists()) lists->emplace_back(this);
}

void DecorePopup::OnDestroy() {
    // Sweeps out entries that read null along with this list, so dead ones do not pile up.
    if (auto* lists = Lists())
        std::erase_if(*lists, [this](const Ref<DecorePopup>& l) { return !l || l.get() == this; });
}

void DecorePopup::Start() { ForceRefreshData(); }

void DecorePopup::OnEnable() {
    // The first showing waits for Start, which builds the cells.
    if (hasListData_ && HasNewImageData()) ForceRefreshData();
}

// ---- the records ----------------------------------------------------------------------------------

std::vector<ImageDecoreDataPtr> DecorePopup::GetListData() {
    GameManagerData* manager = userDataManager.get();
    if (!manager) return {};
    return SlotLists::CellRecords(manager->userDecoreData().listImageDatas, true);
}

std::vector<ImageDecoreDataPtr> BackgroundDecorePopup::GetListData() {
    GameManagerData* manager = userDataManager.get();
    if (!manager) return {};
    return SlotLists::CellRecords(manager->userBackgroundData().listBackgroundDatas, false);
}

std::string DecorePopup::CurrentSource() {
    GameManagerData* manager = userDataManager.get();
    std::vector<ImageDecoreDataPtr> shown = GetListData();
    return SlotLists::BuiltFrom(shown, manager ? &manager->userData() : nullptr);
}

bool DecorePopup::HasNewImageData() { return !hasListData_ || CurrentSource() != builtFrom_; }

void DecorePopup::SetNoNewImageData() {
    // The stored flag says a photo was saved since some list was built; each list knows for itself.
    UserData::hasNewImageData = false;
}

// ---- building -------------------------------------------------------------------------------------

void DecorePopup::ForceRefreshData() {
    // With the flag down, LoadPreviewPhotos skips its comparison and goes straight to Build, even
    // if the records are unchanged.
    hasListData_ = false;
    listData.clear();
    LoadPreviewPhotos();
    SetNoNewImageData();
}

void DecorePopup::LoadPreviewPhotos() {
    if (hasListData_ && CurrentSource() == builtFrom_) {
        // Built from what the records hold: only locks and the selection may have moved.
        for (ButtonPhotoPreview* cell : Cells()) cell->UpdateView();
        return;
    }
    Build();
}

void DecorePopup::Build() {
    listData = GetListData();
    hasListData_ = true;
    GameManagerData* manager = userDataManager.get();
    // Taken from listData, the same records the cells below are made from, so a later
    // CurrentSource differs only if something changed after this build.
    builtFrom_ = SlotLists::BuiltFrom(listData, manager ? &manager->userData() : nullptr);
    ++buildCount_;
    // Destruction is deferred, so the old cells are still children while the new ones are added.
    // Switching them off hides them at once, and Cells() passes over them by their pending mark.
    if (GameObject* holder = listPhotoPreviewHolder.get())
        for (int i = holder->childCount() - 1; i >= 0; --i) {
            GameObject* cell = holder->GetChild(i);
            cell->SetActive(false);
            Destroy(cell);
        }
    for (const ImageDecoreDataPtr& record : listData)
        if (record) SpawnNewCell(record->imageId, record);
}

// Makes one cell and fills it from the record. Gives null, leaving nothing behind, when the holder
// or template is missing or the template has no ButtonPhotoPreview. Id 3 becomes "photo_3" here
// and "background_3" in the background list.
ButtonPhotoPreview* DecorePopup::SpawnNewCell(int imageId, const ImageDecoreDataPtr& data) {
    GameObject* holder = listPhotoPreviewHolder.get();
    if (!holder || !cellTemplate) return nullptr;
    GameObject* go = Instantiate(cellTemplate, holder);
    ButtonPhotoPreview* cell = go ? go->GetComponent<ButtonPhotoPreview>() : nullptr;
    if (!cell) {
        if (go) Destroy(go);
        return nullptr;
    }
    go->name = (ShowsPhotos() ? "photo_" : "background_") + std::to_string(imageId);
    cell->imageId = imageId;
    cell->list = Ref<DecorePopup>(this);
    if (RectTransform* body = cell->body.get()) body->localScale = {cellScale, cellScale, 1};
    cell->LoadDecoreFromData(data);
    return cell;
}

// Child order is list order. Right after a rebuild from 10 cells to 11 the holder has 21 children;
// the 10 awaiting destruction are left out.
std::vector<ButtonPhotoPreview*> DecorePopup::Cells() const {
    std::vector<ButtonPhotoPreview*> out;
    GameObject* holder = listPhotoPreviewHolder.get();
    if (!holder) return out;
    for (int i = 0; i < holder->childCount(); ++i) {
        GameObject* child = holder->GetChild(i);
        if (child->isPendingDestroy()) continue;
        if (auto* cell = child->GetComponent<ButtonPhotoPreview>()) out.push_back(cell);
    }
    return out;
}

// Gives the first match or null. Do not keep the pointer: the next Build destroys the cell.
ButtonPhotoPreview* DecorePopup::CellFor(int imageId) const {
    for (ButtonPhotoPreview* cell : Cells())
        if (cell->imageId == imageId) return cell;
    return nullptr;
}

// ---- creating a photo -------------------------------------------------------------------------------

void DecorePopup::OnCreateTapped() {
    // The answer to the editor's question may come after this list is gone, so the action holds a
    // Ref and does nothing if it reads null.
    Ref<DecorePopup> self(this);
    auto create = [self] {
        if (DecorePopup* list = self.get()) list->ExecuteCreatePhoto();
    };
    if (DecoreSceneController* scene = DecoreSceneController::instance.get()) scene->LeaveAsking(create);
    else create();
}

void DecorePopup::ExecuteCreatePhoto() {
    // LoadSelectedPhoto takes -1 as a new photo, so this must be set before the decore scene
    // starts.
    UserData::selectedPhoto = -1;
    LoadDecoreScene();
    if (FirebaseEventController* events = Events()) events->LogEvent("popup_gallery_action", "action_type", "create");
    if (MainPopupBridge* bridge = Bridge())
        if (CachePopup* gallery = bridge->popupCacheGallery.get(); gallery && gallery->gameObject()->activeSelf())
            gallery->OnHide();
    if (auto* popup = GetComponent<AnimationPopup>()) popup->OnHide();
}

void DecorePopup::LoadDecoreScene() {
    if (GameManagerData* manager = userDataManager.get())
        manager->ShowLoadingPopup(1.0f, [] { SceneManager::LoadScene(ScreenType::decore); }, 0.2f);
}

// ---- the video question ----------------------------------------------------------------------------

PopupAdVideo* DecorePopup::VideoQuestion() {
    // The editor's question wins, then the one kept in popupAdVideo. If making one fails, the
    // field stays null and the next call tries again.
    if (DecoreSceneController* scene = DecoreSceneController::instance.get())
        if (PopupAdVideo* question = scene->popupAdVideo.get()) return question;
    if (!popupAdVideo) {
        // None wired: one of our own over the whole screen (the top of this list's tree).
        GameObject* top = gameObject();
        while (top->parent()) top = top->parent();
        if (GameObject* made = Instantiate(Resources::Load("Popups/PopupAdVideo"), top)) {
            made->SetActive(false);
            popupAdVideo = Ref<PopupAdVideo>(made->GetComponent<PopupAdVideo>());
        }
    }
    return popupAdVideo.get();
}

// ---- the preview and removing a photo ---------------------------------------------------------------

void DecorePopup::ShowPreview(ButtonPhotoPreview* cell) {
    MainPopupBridge* bridge = Bridge();
    // Tested before Show, so a locked cell or one without a record never brings up an empty
    // preview.
    if (!cell || !bridge || !cell->data || cell->isLocked) return;
    CachePopup* holder = bridge->popupPreviewPhoto.get();
    MainPopupBridge::Show(holder);
    PreviewPhotoPopup* preview = holder ? holder->GetOriginComponent<PreviewPhotoPopup>() : nullptr;
    if (!preview) return;
    // Filled in the frame it is shown, before anything of it is drawn.
    preview->SpawnPhoto(cell->decoreView.get(), cell->data);
    preview->SetBackground(cell->backgroundImage.get());
    // Editing needs the cell, which a rebuild may destroy while the preview is open, so it goes
    // through a Ref. Removing needs just the record, so it holds that and works even when the cell
    // is gone.
    Ref<ButtonPhotoPreview> cellRef(cell);
    ImageDecoreDataPtr photo = cell->data;
    preview->SetEditAction(
        [cellRef] {
            if (ButtonPhotoPreview* c = cellRef.get()) c->OnSelectedDecore();
        },
        [photo] { RemovePhoto(photo); });
}

void DecorePopup::RemovePhoto(const ImageDecoreDataPtr& photo) {
    GameManagerData* manager = GameManagerData::instance.get();
    if (!manager || !photo) return;
    // The record is emptied, not taken out of the list, so the slot keeps its imageId and its
    // place.
    photo->listImageDecoreItems.clear();
    photo->idBackground = 0;
    photo->bgColor = glm::vec4(1.0f);
    UserData::userDecoreImageData = ToJsonText(manager->userDecoreData());
    // The photo open in the editor is this one: the editor starts it again, blank.
    DecoreSceneController* scene = DecoreSceneController::instance.get();
    if (scene && !scene->isBackgroundMode() && manager->selectedPhoto() == photo) {
        scene->hasChangeData = false;  // what was on screen is what the player removed
        // LoadSelectedPhoto looks the photo up by this id and finds the emptied record.
        UserData::selectedPhoto = photo->imageId;
        manager->LoadToScene(ScreenType::decore, 0.5f);
    }
    RefreshPhotoLists();
}

void DecorePopup::RefreshPhotoLists() {
    auto* lists = Lists();
    if (!lists) return;
    // Walks a copy, so a list that registers or leaves during a refresh cannot invalidate the
    // loop. Lists not built yet are skipped, because their Start builds them from the current
    // records.
    const std::vector<Ref<DecorePopup>> snapshot = *lists;
    for (const Ref<DecorePopup>& l : snapshot)
        if (DecorePopup* list = l.get(); list && list->ShowsPhotos() && list->hasListData_) list->LoadPreviewPhotos();
}
