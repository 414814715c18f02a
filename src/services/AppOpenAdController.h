#pragma once
// The app-open ad: shown once at start-up as soon as it has loaded (if the game has not started
// yet), then only when the app comes back to the foreground, never sooner than
// `showTimeStepSecond` after the last one nor `interOpenAppAdTimestep` after an interstitial. A
// first load that fails while the start-up scene shows starts the game at once.
//
// The network answers on its own threads; every step here runs on the main thread, queued through
// the main-thread dispatcher.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"

class FirebaseEventController;

class AppOpenAdController {
public:
    AppOpenAdController(std::string adUnitId, FirebaseEventController* firebaseEvent);
    ~AppOpenAdController();
    AppOpenAdController(const AppOpenAdController&) = delete;
    AppOpenAdController& operator=(const AppOpenAdController&) = delete;

    std::shared_ptr<platform::AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    bool firstShowed = false;
    float showTimeStepSecond = 20;
    float nextTimeShow = -1;
    std::string adUnitId;

    // The network that names itself in the revenue report of this format.
    static constexpr const char* kNetworkName = "LocalTestAdNetwork";

    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void UpdateNextTimeAfterShowInter(int timeStep);

    // From the show until the ad is dismissed or fails to present.
    bool IsOnScreen() const { return isShowingAppOpenAd || showPending_; }

private:
    template <class F>
    auto OnMain(F fn) {
        return [post = post_, alive = std::weak_ptr<int>(alive_), fn](auto&&... args) {
            post([alive, fn, args...] {
                if (!alive.expired()) fn(args...);
            });
        };
    }
    void OnLoaded(std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError> error);
    void DropAd();

    FirebaseEventController* firebaseEvent_;
    platform::AdNetwork* network_;
    std::function<void(std::function<void()>)> post_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool showPending_ = false;  // shown, not yet reported presented
};
