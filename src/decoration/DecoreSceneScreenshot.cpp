// The photo editor's picture flows: save the photo as a picture to the gallery (after the
// permission), then offer the share popup; share a picture of the photo. The capture, the
// permission and the gallery write are DollUtilities'; the popups are the gallery screens'.
#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "flow/GameManagerData.h"
#include "platform/share.h"
#include "services/AdControllerBase.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {

AdControllerBase* Ads() {
    return GameServiceController::instance ? GameServiceController::instance->adsController() : nullptr;
}

FirebaseEventController* Events() {
    return GameServiceController::instance ? GameServiceController::instance->firebaseEvent() : nullptr;
}

void SetBannerBackground(bool shown) {
    if (GameManagerData* manager = GameManagerData::instance.get())
        if (GameObject* banner = manager->GetCurrentBannerBackground(); banner && manager->isGameStarted)
            banner->SetActive(shown);
}

void SetActive(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void DecoreSceneController::SavePhotoPreview() {
    SetActive(objMainUIHolder, false);
    actionScreenshotCompleted = [this] {
        SetActive(objMainUIHolder, true);
        if (CachePopup* share = objPopupShare.get()) MainPopupBridge::Show(share);
        actionScreenshotCompleted = nullptr;
    };
    OnSaveScreenshotTapped();
}

void DecoreSceneController::OnSaveScreenshotTapped() {
    CancelInvoke("StartScreenshot");
    if (!UserData::photoAccepted.exists())
        if (AdControllerBase* ads = Ads()) ads->SetIsAdShowed(true);
    const bool acceptedBefore = UserData::photoAccepted;
    Ref<DecoreSceneController> self(this);
    DollUtilities::RequestAccess([self, acceptedBefore](bool granted) {
        DecoreSceneController* scene = self.get();
        if (!scene) return;
        if (granted) {
            // The first grant leaves the system's question time to go away.
            scene->Invoke("StartScreenshot", acceptedBefore ? 0.05f : 1.0f, [scene] { scene->StartScreenshot(); });
            return;
        }
        if (AdControllerBase* ads = Ads()) ads->SetIsAdShowed(true);
        SetActive(scene->objMainUIHolder, true);
        MainPopupBridge* bridge =
            GameManagerData::instance ? GameManagerData::instance->mainPopupController.get() : nullptr;
        if (bridge) {
            bridge->OnShowSettingPhotoPermission();
            if (GameObject* failed = bridge->objPopupScreenshotNotiFailed.get()) {
                if (failed->activeSelf()) failed->SetActive(false);
                failed->SetActive(true);
            }
        }
    });
    if (FirebaseEventController* events = Events()) events->LogEvent("user_take_screenshot");
}

void DecoreSceneController::StartScreenshot() {
    SetBannerBackground(false);
    SetActive(objMainUIHolder, false);
    // Panels are controls, not part of the photo.
    for (DecoreObject* o : PlacedObjects()) o->OnDeselect();
    Ref<DecoreSceneController> self(this);
    DollUtilities::SaveScreenshot(Camera::main(), decoreHolder.get(), [self](Texture2DPtr, bool) {
        DecoreSceneController* scene = self.get();
        if (!scene) return;
        SetActive(scene->objMainUIHolder, true);
        SetBannerBackground(true);
        if (auto done = scene->actionScreenshotCompleted) done();
    });
}

void DecoreSceneController::OnShareScreenshotTapped() {
    SetBannerBackground(false);
    SetActive(objMainUIHolder, false);
    for (DecoreObject* o : PlacedObjects()) o->OnDeselect();
    Ref<DecoreSceneController> self(this);
    auto completed = [self] {
        if (DecoreSceneController* scene = self.get()) SetActive(scene->objMainUIHolder, true);
        SetBannerBackground(true);
        UserData::questCountShare += 1;
    };
    // The hidden controls leave the drawn frame first.
    StartCoroutine([](Ref<DecoreSceneController> scene, std::function<void()> done) -> Task {
        co_await EndOfFrame();
        DecoreSceneController* s = scene.get();
        if (!s) co_return;
        Texture2DPtr picture;
        DollUtilities::CameraCapture(Camera::main(), s->decoreHolder.get(), [&](Texture2DPtr p) { picture = std::move(p); });
        // Encoded and written off the main thread; the answer comes whatever happened.
        DollUtilities::SharePicture(picture, "", "", [done](bool) { done(); });
    }(self, completed));
    if (FirebaseEventController* events = Events()) events->LogEventOnlyOne("user_share");
}

void DecoreSceneController::OnSaveToGallery() {
    SaveData();
    if (FirebaseEventController* events = Events()) events->LogEvent("save_to_gallery_tapped");
}
