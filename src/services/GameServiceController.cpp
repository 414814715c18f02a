#include "services/GameServiceController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void GameServiceController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameServiceController::Start() {
    if (instance.get() != this) return;
    Log::SetDebugEnabled(gameConfig.adsConfig.enableTestID);
    firebaseEvent_ = std::make_unique<FirebaseEventController>();
    configController_ = std::make_unique<RemoteConfigController>(&gameConfig.remoteConfig, firebaseEvent_.get(),
                                                                 platform::CurrentRemoteConfig());
    InitAd();
}

void GameServiceController::InitAd() {
    adsController_ = std::make_unique<AdControllerBase>(firebaseEvent_.get());
    Invoke("InitAppOpenAd", 0.1f, [this] { InitAppOpenAd(); });
}

void GameServiceController::InitAppOpenAd() {
    // No ad network yet, so no app-open ad; the interval is read at this moment as it will be then.
    appOpenShowTimeStepSecond_ = configController_ ? configController_->configValues.open_app_ad_timestep : 20;
}

void GameServiceController::OnApplicationPause(bool paused) {
    if (paused || !adsController_) return;
    // Returning from a full-screen ad or a dialog of the game itself shows no app-open ad.
    if (adsController_->IsAdShowed()) adsController_->SetIsAdShowed(false);
}

void GameServiceController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}
