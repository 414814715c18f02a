#pragma once
// The service hub: owns the analytics logger, the remote configuration controller, the ad
// controller (the pacing controller of the ad network; the paying base where there is no network
// at all) and the app-open ad controller for the whole run; every other part reaches the services through `instance`. Coming back to the foreground
// shows an app-open ad, unless the game itself left it (a full-screen ad, its own dialog).
#include <memory>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "services/AdControllerBase.h"
#include "services/AppOpenAdController.h"
#include "services/FirebaseEventController.h"
#include "services/GameConfigScriptable.h"
#include "services/RemoteConfigController.h"

class GameServiceController : public MonoBehaviour {
public:
    static inline Ref<GameServiceController> instance;

    GameConfigScriptable gameConfig;

    AdControllerBase* adsController() const { return adsController_.get(); }
    FirebaseEventController* firebaseEvent() const { return firebaseEvent_.get(); }
    RemoteConfigController* configController() const { return configController_.get(); }
    // None for the first 0.1 s.
    AppOpenAdController* appOpenAd() const { return appOpenAd_.get(); }

    // Called by the ad wrapper when an interstitial closes: no app-open ad for
    // `interOpenAppAdTimestep` seconds.
    void UpdateNextTimeShowOpenAdAfterInter();
    void InitAd();
    void InitAppOpenAd();
    // The app-open ad interval copied when the app-open controller was created (20 unless the
    // fetch had already completed then).
    int appOpenShowTimeStepSecond() const { return appOpenShowTimeStepSecond_; }
    // The app-open ad unit (configuration; the test one under enableTestID).
    std::string appOpenAdUnitId = "local/app-open";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    std::unique_ptr<FirebaseEventController> firebaseEvent_;
    std::unique_ptr<RemoteConfigController> configController_;
    std::unique_ptr<AdControllerBase> adsController_;
    std::unique_ptr<AppOpenAdController> appOpenAd_;
    int appOpenShowTimeStepSecond_ = 0;
};
