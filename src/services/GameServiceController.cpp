#include "services/GameServiceController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/ads.h"
#include "services/AdController.h"
#include "services/ServiceAd.h"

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
    // Without an ad network at all (a build or a test without one) the base stays: no ads, and
    // every reward pays at once.
    if (platform::CurrentAdNetwork())
        adsController_ = std::make_unique<AdController>(gameConfig.adsConfig, &gameConfig.remoteConfig, firebaseEvent_.get());
    else
        adsController_ = std::make_unique<AdControllerBase>(firebaseEvent_.get());
    Invoke("InitAppOpenAd", 0.1f, [this] { InitAppOpenAd(); });
}

void GameServiceController::InitAppOpenAd() {
    const std::string unit = gameConfig.adsConfig.enableTestID ? ServiceAd::kTestAppOpenId : appOpenAdUnitId;
    appOpenAd_ = std::make_unique<AppOpenAdController>(unit, firebaseEvent_.get());
    // Read at this moment: the remote pass has normally not run yet.
    appOpenShowTimeStepSecond_ = configController_ ? configController_->configValues.open_app_ad_timestep : 20;
    appOpenAd_->showTimeStepSecond = static_cast<float>(appOpenShowTimeStepSecond_);
    appOpenAd_->RequestAndLoadAppOpenAd();
}

void GameServiceController::UpdateNextTimeShowOpenAdAfterInter() {
    if (appOpenAd_) appOpenAd_->UpdateNextTimeAfterShowInter(gameConfig.remoteConfig.interOpenAppAdTimestep);
}

void GameServiceController::OnApplicationPause(bool paused) {
    if (paused || !appOpenAd_ || !adsController_) return;
    // Back from a full-screen ad or a dialog of the game itself: only the flag goes.
    if (adsController_->IsAdShowed()) {
        adsController_->SetIsAdShowed(false);
        return;
    }
    appOpenAd_->ShowAppOpenAd();
}

void GameServiceController::OnDestroy() {
    if (instance.get() != this) return;
    // The controllers go with the hub; nothing they queued runs after them.
    appOpenAd_.reset();
    adsController_.reset();
    instance.reset();
}
