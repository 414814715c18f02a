#include "ui/MainPopupBridge.h"

#include "core/UserData.h"
#include "decoration/DecorePopup.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/ScreenshotFX.h"
#include "flow/GameManagerData.h"
#include "services/AdController.h"
#include "services/GameServiceController.h"

void MainPopupBridge::Awake() {
    if (GameManagerData* manager = GameManagerData::instance.get())
        manager->mainPopupController = Ref<MainPopupBridge>(this);
    ScreenshotScreens::Add(this);
}

void MainPopupBridge::OnDestroy() {
    ScreenshotScreens::Remove(this);
    if (GameManagerData* manager = GameManagerData::instance.get())
        if (manager->mainPopupController.get() == this) manager->mainPopupController.reset();
}

void MainPopupBridge::Show(CachePopup* holder) {
    if (!holder) return;
    GameObject* go = holder->gameObject();
    if (go->activeSelf()) go->SetActive(false);  // shown again: the entry plays again
    go->SetActive(true);
}

void MainPopupBridge::ShowGallery(bool refreshData) {
    CachePopup* holder = popupCacheGallery.get();
    Show(holder);
    AnimationPopup* popup = holder ? holder->GetOriginComponent<AnimationPopup>() : nullptr;
    if (!popup) return;
    Ref<CachePopup> holderRef(holder);
    // The list knows what it was built from: the stored flag (a photo was saved since some list
    // last rebuilt) is no reason to build it again when it shows the records already, and no flag
    // is needed to see a change.
    (void)refreshData;
    popup->onAnimationCompleted = [holderRef](bool isShow) {
        DecorePopup* list = holderRef ? holderRef->GetOriginComponent<DecorePopup>() : nullptr;
        if (!list) return;
        GameObject* cells = list->listPhotoPreviewHolder.get();
        if (!isShow) {
            if (cells) cells->SetActive(false);
            return;
        }
        if (cells) cells->SetActive(true);
        list->LoadPreviewPhotos();
    };
}

void MainPopupBridge::DisplayWardrobe(bool isHalloween) {
    // The wardrobe's title and cells come with the wardrobe screen.
    (void)isHalloween;
    Show(popupCacheWardrobe.get());
}

void MainPopupBridge::ShowPopupSavePhoto(std::function<void()> actionYes, std::function<void()> actionNo) {
    popupSavePhotoActionYes = std::move(actionYes);
    popupSavePhotoActionNo = std::move(actionNo);
    if (GameObject* popup = objPopupSavePhoto.get()) popup->SetActive(true);
}

bool MainPopupBridge::SavePhotoPopupAnimating() const {
    GameObject* popup = objPopupSavePhoto.get();
    AnimationPopup* animation = popup ? popup->GetComponent<AnimationPopup>() : nullptr;
    return animation && !animation->isAnimationCompleted;
}

void MainPopupBridge::PopupSavePhotoYesTapped() {
    // An answer while the question is still coming in or going away is dropped, as a close is;
    // otherwise the question goes away and its answer runs once.
    if (SavePhotoPopupAnimating()) return;
    auto action = popupSavePhotoActionYes;
    HidePopupSavePhoto();
    if (action) action();
}

void MainPopupBridge::PopupSavePhotoNoTapped() {
    if (SavePhotoPopupAnimating()) return;
    auto action = popupSavePhotoActionNo;
    HidePopupSavePhoto();
    if (action) action();
}

void MainPopupBridge::HidePopupSavePhoto() {
    if (GameObject* popup = objPopupSavePhoto.get())
        if (auto* animation = popup->GetComponent<AnimationPopup>()) animation->OnHide();
    popupSavePhotoActionYes = nullptr;
    popupSavePhotoActionNo = nullptr;
}

void MainPopupBridge::OnScreenshotFz(const Texture2DPtr& picture, bool saved) {
    CachePopup* holder = popupCacheScreenshotFz.get();
    // Over whatever the picture's completion opens at the same moment (the share popup), which
    // then shows when the flash goes.
    if (holder) holder->gameObject()->SetAsLastSibling();
    Show(holder);
    if (ScreenshotFX* flash = holder ? holder->GetOriginComponent<ScreenshotFX>() : nullptr) {
        flash->SetPicture(picture, saved);
    } else {
        ShowScreenshotNotice(saved);  // no flash to end in the notice
    }
}

void MainPopupBridge::ShowScreenshotNotice(bool saved) {
    GameObject* notice = saved ? objScreenshotNoti.get() : objScreenshotNotiSaveFailed.get();
    if (!notice) return;
    notice->SetAsLastSibling();  // read over the popup the picture opened
    if (notice->activeSelf()) notice->SetActive(false);  // shown again: its timer starts again
    notice->SetActive(true);
}

void MainPopupBridge::HideScreenshotNoti() {
    for (GameObject* notice : {objScreenshotNoti.get(), objScreenshotNotiSaveFailed.get()})
        if (notice) notice->SetActive(false);
}

void MainPopupBridge::HideSavedNoti() {
    if (DecoreSceneController* scene = DecoreSceneController::instance.get())
        if (GameObject* notice = scene->objSaveNoti.get()) notice->SetActive(false);
}

void MainPopupBridge::OnShowSettingPhotoPermission() {
    // Inside the refusal the store still holds the answer before this one.
    if (UserData::photoAccepted.exists() && !UserData::photoAccepted) Show(popupCachePhotoPermission.get());
}

void MainPopupBridge::CheckPopupTabInter() {
    // The tip is offered only when an interstitial could show now; its OK button shows it.
    GameServiceController* hub = GameServiceController::instance.get();
    auto* ads = dynamic_cast<AdController*>(hub ? hub->adsController() : nullptr);
    if (!ads || !ads->IsShowInterWhenCheckTime() || !ads->IsAvailableFirstTimeShowInter()) return;
    ServiceAd* admob = ads->GetAdmob();
    if (!admob) return;
    if (admob->IsInter()) {
        if (GameObject* popup = objPopupTabInter.get()) popup->SetActive(true);
    } else {
        admob->LoadInter();
    }
}

void MainPopupBridge::HidePopupsForTry() {
    for (CachePopup* holder : {popupCacheSpin.get(), popupCacheStore.get(), popupCacheQuest.get(), popupCacheWardrobe.get()})
        if (holder && holder->gameObject()->activeSelf()) holder->OnHide();
}
