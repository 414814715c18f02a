/*
 * Runs the wait as timed steps: showing the panel asks for a video and schedules two delayed
 * checks, the first of which starts the video or changes the title, while the second closes the
 * panel. Each call drops the checks still pending before it schedules its own, so only the latest
 * request is timed. Without the pacing ad controller a call does nothing.
 */
#include "ui/PopupVideoLoading.h"

#include "engine/Engine.h"
#include "services/AdController.h"
#include "services/FirebaseEventController.h"
#include "services/GameServiceController.h"

namespace {
// The cast gives null both for no hub and for an ads controller of another type, so callers test a
// single pointer.
AdController* Pacing() {
    GameServiceController* hub = GameServiceController::instance.get();
    return dynamic_cast<AdController*>(hub ? hub->adsController() : nullptr);
}
}  // namespace

PopupVideoLoading* PopupVideoLoading::instance() {
    if (!instance_) instance_ = FindObjectOfType<PopupVideoLoading>();
    return instance_.get();
}

void PopupVideoLoading::Awake() { AdGameLinks::SetVideoLoading(this); }

void PopupVideoLoading::Start() {
    Panel();
    if (GameServiceController* hub = GameServiceController::instance.get()) firebaseEvent = hub->firebaseEvent();
}

void PopupVideoLoading::OnDestroy() {
    AdGameLinks::RemoveVideoLoading(this);
    if (instance_.get() == this) instance_.reset();
}

GameObject* PopupVideoLoading::Panel() {
    if (!loadingPanel && gameObject()->childCount() > 0) loadingPanel = gameObject()->GetChild(0);
    return loadingPanel.get();
}

void PopupVideoLoading::DisplayVideoLoading(bool isShow) {
    AdController* ads = Pacing();
    if (!ads) return;
    ads->LoadVideoInPoupLoadingAds();
    // Both checks go before the panel changes: hiding leaves none behind, and showing again starts
    // a full wait, with the defaults 3 and 4.5 seconds from this call.
    CancelInvoke("CheckVideo");
    CancelInvoke("CheckLoadingTimeout");
    if (GameObject* panel = Panel()) panel->SetActive(isShow);
    if (!isShow) return;
    if (txtTitle) txtTitle->text = loadingText;
    Invoke("CheckVideo", showAdsTime, [this] { CheckVideo(); });
    Invoke("CheckLoadingTimeout", showAdsTime + showAdsFailedTime, [this] { CheckLoadingTimeout(); });
}

void PopupVideoLoading::CheckVideo() {
    AdController* ads = Pacing();
    ServiceAd* admob = ads ? ads->GetAdmob() : nullptr;
    if (!admob) return;
    if (admob->IsVideo()) {
        // The timeout check stays scheduled after this and merely hides the panel a second time.
        if (GameObject* panel = Panel()) panel->SetActive(false);
        admob->ShowVideo();
        return;
    }
    // Too late for this reward: the player is told, and the next tap may find one loaded.
    if (txtTitle) txtTitle->text = notReadyText;
    ads->LoadVideoInPoupLoadingAds();
    if (!firebaseEvent)
        if (GameServiceController* hub = GameServiceController::instance.get()) firebaseEvent = hub->firebaseEvent();
    if (firebaseEvent) firebaseEvent->LogEvent("popup_video_not_ready");
}

void PopupVideoLoading::CheckLoadingTimeout() {
    if (GameObject* panel = Panel()) panel->SetActive(false);
}
