/*
 * Shows one photo large and runs its edit, remove, download and share buttons. The caller supplies
 * the view, record, background and two callbacks before the buttons are used. Download asks for
 * photo access, waits briefly and saves a capture, while share waits for the end of the frame and
 * captures directly. Both hide the buttons and the banner backdrop first and bring them back from
 * a completion callback, so the two capture helpers must stay paired. Callbacks that may run late
 * hold a Ref and check it before touching the popup.
 */
#include "decoration/PreviewPhotoPopup.h"

#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "decoration/DecorePopup.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Camera.h"
#include "engine/Coroutine.h"
#include "flow/GameManagerData.h"
#include "services/AdControllerBase.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {

FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

AdControllerBase* Ads() {
    return GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
}

MainPopupBridge* Bridge() {
    GameManagerData* manager = GameManagerData::instance.get();
    return manager ? manager->mainPopupController.get() : nullptr;
}

void LogAction(const char* action) {
    if (FirebaseEventController* events = Events()) events->LogEvent("popup_gallery_action", "action_type", action);
}

void HideGallery() {
    if (MainPopupBridge* bridge = Bridge())
        if (CachePopup* gallery = bridge->popupCacheGallery.get(); gallery && gallery->gameObject()->activeSelf())
            gallery->OnHide();
}

}  // namespace

void PreviewPhotoPopup::Awake() { userDataManager = GameManagerData::instance; }

void PreviewPhotoPopup::SpawnPhoto(GameObject* view, const ImageDecoreDataPtr& record) {
    GameObject* holder = previewImage.get();
    if (!holder) return;
    if (holder->childCount() > 0) {
        // Child 0 is the copy from the previous call, because each copy is moved to the front
        // below. It is switched off as well as destroyed, so it stops showing even if the
        // destruction takes effect later.
        GameObject* old = holder->GetChild(0);
        old->SetActive(false);
        Destroy(old);
    }
    data = record;
    // With a null view the record has already been taken and the old copy removed, so the holder
    // simply stays without a new picture.
    if (!view) return;
    GameObject* copy = Instantiate(view, holder);
    if (!copy) return;
    copy->SetAsFirstSibling();
    RectTransform* t = copy->transform();
    // The copy brings along the cell's own placement, so anchors, position, scale and rotation are
    // all reset to sit centred, upright and at scale 1.
    t->anchorMin = t->anchorMax = {0.5f, 0.5f};
    t->anchoredPosition = {0, 0};
    t->localScale = {1, 1, 1};
    t->localRotation = glm::quat(1, 0, 0, 0);
    copy->SetActive(true);
}

void PreviewPhotoPopup::SetBackground(Image* image) {
    Image* background = imgBackground.get();
    if (!background || !image) return;
    background->sprite = image->sprite;
    background->color = image->color;
    const std::string name = image->sprite ? image->sprite->name() : std::string();
    if (!image->sprite) {
        // No picture to tell by (the plain colour, or art that is missing): drawn as the cell draws it.
        background->type = image->type;
        background->pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier / 3.0f;
    } else if (DecoreSceneController::IsSpecialBackground(name)) {
        // Special backgrounds are recognised by sprite name and drawn as a single picture; the
        // tile multiplier plays no part for them.
        background->type = Image::Type::Simple;
    } else {
        // The thumbnail tiles finer by its own scale; the preview shows the photo at full size.
        background->type = Image::Type::Tiled;
        // Dividing by 3 undoes the thumbnail's finer tiling: a cell multiplier of 6 becomes 2
        // here.
        background->pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier / 3.0f;
    }
}

void PreviewPhotoPopup::SetEditAction(std::function<void()> edit, std::function<void()> remove) {
    actionEdit = std::move(edit);
    actionRemove = std::move(remove);
}

void PreviewPhotoPopup::Hide() {
    if (auto* popup = GetComponent<AnimationPopup>()) popup->OnHide();
}

void PreviewPhotoPopup::OnEditTapped() {
    LogAction("edit");
    if (actionEdit) actionEdit();
    HideGallery();
    Hide();
    // Without a record the earlier selection is left as it was.
    if (data) UserData::selectedPhoto = data->imageId;
}

void PreviewPhotoPopup::OnRemoveTapped() {
    // The removal runs before the refresh, so the list is rebuilt from the records as they are
    // afterwards. A list that has no data yet is not refreshed.
    if (actionRemove) actionRemove();
    if (MainPopupBridge* bridge = Bridge())
        if (CachePopup* gallery = bridge->popupCacheGallery.get())
            if (DecorePopup* list = gallery->GetOriginComponent<DecorePopup>(); list && list->hasListData())
                list->ForceRefreshData();
    Hide();
    LogAction("remove");
}

void PreviewPhotoPopup::OnDownloadTapped() {
    // A shot still waiting out its delay is dropped, so another tap does not leave two of them
    // scheduled.
    CancelInvoke("StartScreenshot");
    if (!UserData::photoAccepted.exists())
        if (AdControllerBase* ads = Ads()) ads->SetIsAdShowed(true);
    // Read before the request, so the delay follows the state at the time of the tap: false gives
    // 1 second, true gives 0.05.
    const bool acceptedBefore = UserData::photoAccepted;
    Ref<PreviewPhotoPopup> self(this);
    DollUtilities::RequestAccess([self, acceptedBefore](bool granted) {
        // The answer may come after the popup has gone, in which case nothing more is done.
        PreviewPhotoPopup* preview = self.get();
        if (!preview) return;
        if (granted) {
            preview->Invoke("StartScreenshot", ScreenshotDelay(acceptedBefore), [preview] { preview->StartScreenshot(); });
            return;
        }
        if (AdControllerBase* ads = Ads()) ads->SetIsAdShowed(true);
        if (MainPopupBridge* bridge = Bridge()) {
            bridge->OnShowSettingPhotoPermission();
            if (GameObject* failed = bridge->objPopupScreenshotNotiFailed.get()) {
                // Switched off first if it is already showing, so that switching it on is a real
                // change and the notice starts afresh.
                if (failed->activeSelf()) failed->SetActive(false);
                failed->SetActive(true);
            }
        }
    });
    LogAction("download");
    if (FirebaseEventController* events = Events()) events->LogEvent("user_take_screenshot");
}

void PreviewPhotoPopup::HideForCapture() {
    if (GameObject* ui = objUI.get()) ui->SetActive(false);
    GameManagerData* manager = GameManagerData::instance.get();
    GameObject* banner = manager ? manager->GetCurrentBannerBackground() : nullptr;
    // Remembered before the backdrop is hidden. ShowAfterCapture must run before this method is
    // called again, or the second call would find the backdrop off and store false.
    bannerWasShown_ = banner && banner->activeSelf();
    if (banner) banner->SetActive(false);
}

void PreviewPhotoPopup::ShowAfterCapture() {
    if (GameObject* ui = objUI.get()) ui->SetActive(true);
    // The banner's backdrop comes back only where it was.
    GameManagerData* manager = GameManagerData::instance.get();
    if (GameObject* banner = manager ? manager->GetCurrentBannerBackground() : nullptr; banner && bannerWasShown_)
        banner->SetActive(true);
}

void PreviewPhotoPopup::StartScreenshot() {
    HideForCapture();
    Ref<PreviewPhotoPopup> self(this);
    // The buttons return whatever result the save reports, since the second argument is ignored.
    // The picture is kept in lastPicture_ for callers that want it afterwards.
    DollUtilities::SaveScreenshot(Camera::main(), decoreView.get(), [self](Texture2DPtr picture, bool) {
        if (PreviewPhotoPopup* preview = self.get()) {
            preview->lastPicture_ = std::move(picture);
            preview->ShowAfterCapture();
        }
    });
}

void PreviewPhotoPopup::OnShareTapped() {
    HideForCapture();
    // The Ref is a parameter and not a capture on purpose: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is destroyed at the end
    // of this statement, before the coroutine resumes.
    StartCoroutine([](Ref<PreviewPhotoPopup> self) -> Task {
        // The hidden buttons leave the drawn frame first.
        co_await EndOfFrame();
        // Looked up only after the wait, because the popup may have been destroyed in the
        // meantime.
        PreviewPhotoPopup* preview = self.get();
        if (!preview) co_return;
        Texture2DPtr picture;
        // This relies on the callback running before CameraCapture returns: the next line reads
        // `picture` straight away.
        DollUtilities::CameraCapture(Camera::main(), preview->decoreView.get(), [&](Texture2DPtr p) { picture = std::move(p); });
        preview->lastPicture_ = picture;
        DollUtilities::SharePicture(picture, "characterscreenshot", "characterscreenshot", [self](bool) {
            // The buttons stay hidden until the share reports back, not just until the capture is
            // done.
            if (PreviewPhotoPopup* p = self.get()) p->ShowAfterCapture();
            UserData::questCountShare += 1;
        });
    }(Ref<PreviewPhotoPopup>(this)));
    LogAction("share");
    if (FirebaseEventController* events = Events()) events->LogEventOnlyOne("user_share");
}
