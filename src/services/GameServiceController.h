#pragma once
// The service hub: owns the analytics logger, the remote configuration controller and the ad
// controller for the whole run; every other part reaches the services through `instance`.
#include <memory>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "services/AdControllerBase.h"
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

    // Called by the ad wrapper when an interstitial closes; the app-open ad controller that would
    // take it comes with the ad network.
    void UpdateNextTimeShowOpenAdAfterInter() {}
    void InitAd();
    void InitAppOpenAd();
    // The app-open ad interval copied when the app-open controller was created (20 unless the
    // fetch had already completed then).
    int appOpenShowTimeStepSecond() const { return appOpenShowTimeStepSecond_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    std::unique_ptr<FirebaseEventController> firebaseEvent_;
    std::unique_ptr<RemoteConfigController> configController_;
    std::unique_ptr<AdControllerBase> adsController_;
    int appOpenShowTimeStepSecond_ = 0;
};
