#pragma once
// The ad network wrapper: starts the network, builds and loads the banner, the interstitial, the
// rewarded video and the rewarded interstitial, keeps at most one loaded ad of each, loads again
// after use, and reports every load, show, reward and revenue to analytics. It decides nothing about
// pacing: AdController says when and which.
//
// The network answers on its own threads; every handler below runs on the main thread, queued
// through the main-thread dispatcher (the callers' handlers, the wrapper's own state and the
// analytics reports alike), so the game sees ads in one order on every run.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "services/GameConfigScriptable.h"

class AdController;
class FirebaseEventController;

class ServiceAd {
public:
    using Callback = std::function<void()>;

    // Takes the network's test identifiers when `idAds.enableTestID` is set, then starts the
    // network (the current one; none: nothing ever loads).
    ServiceAd(const AdsConfigData& idAds, AdController* controller, Callback inter, Callback video,
              FirebaseEventController* firebaseEvent = nullptr);
    ~ServiceAd();
    ServiceAd(const ServiceAd&) = delete;
    ServiceAd& operator=(const ServiceAd&) = delete;

    AdController* adsController;
    AdsConfigData adsConfig;
    bool isLoadErrorBanner = false;
    bool isVideoRewarded = true;
    std::string screenRewarded;
    std::string rewardType;
    Callback openAdsHandler;
    Callback closeAdsHandler;
    Callback rewardVideoHandler;
    Callback onShowInter;
    Callback onShowVideo;
    bool requestedBanner = false;
    FirebaseEventController* firebaseEvent;
    bool isVideoRequesting = false;
    bool isInterRequesting = false;
    bool isRewardedInterRequesting = false;
    std::shared_ptr<platform::BannerView> _bannerView;
    std::shared_ptr<platform::InterstitialAd> _interstitial;
    std::shared_ptr<platform::RewardedAd> _rewardedAd;
    std::shared_ptr<platform::RewardedInterstitialAd> _rewardedInter;

    // The test identifiers of the local network, for the app, every ad unit and the app-open ad.
    static AdsConfigData IdTest();
    static constexpr const char* kTestAppOpenId = "local-test/app-open";

    void InitAdsAdmob();
    void HandleInitCompleteAction(const platform::AdapterStatusMap& status);
    static platform::AdRequest CreateAdRequest() { return {}; }

    // ---- banner ----
    void LoadBanner() { RequestBanner(); }
    void RequestBanner();
    void DestroyBanner();
    void ShowBanner();
    void HideBanner();
    bool IsLoadBannerError() const { return isLoadErrorBanner; }

    // ---- interstitial ----
    // Requests one unless one is loaded or a request is under way.
    void LoadInter();
    bool IsInter() const;
    void ShowInter();
    void ShowInter(Callback closeInter);  // leaves openAdsHandler as it was
    void ShowInter(Callback openInter, Callback closeInter);
    void RequestInterstitial();

    // ---- rewarded video and rewarded interstitial ----
    void LoadVideo();
    bool IsVideo() const;
    // Marks the owner's ad as showing, then shows the reward ad the request asks for.
    void ShowVideo();
    void RewardedAdShow();
    void RequestRewardBasedVideo();
    // Requests a rewarded interstitial unless one is loaded or a request is under way.
    void LoadRewardedInter();
    void RequestRewardInter();
    bool IsRewardedInter() const;
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // "paid_ad_impression", straight to the analytics service.
    void HandleAdPaidEvent(const platform::AdValue& value, const std::string& adUnitId, const std::string& network);
    // The same report for any format (the app-open ad's too).
    static void SendPaidImpression(const platform::AdValue& value, const std::string& adUnitId,
                                   const std::string& network);

    // A full-screen ad shown through the wrapper is up: from its show until it closes or fails.
    bool IsFullScreenAdShowing() const { return fullScreenShowing_; }

private:
    // A handler for the network (any thread) that runs `fn` on the main thread while the wrapper lives.
    template <class F>
    auto OnMain(F fn) {
        return [post = post_, alive = std::weak_ptr<int>(alive_), fn](auto&&... args) {
            post([alive, fn, args...] {
                if (!alive.expired()) fn(args...);
            });
        };
    }
    void RewardInterLoadCallback(std::shared_ptr<platform::RewardedInterstitialAd> ad,
                                 std::optional<platform::AdError> error);
    void Report(const std::string& eventType);
    void Report(const std::string& eventType, const std::string& paramName, const std::string& paramValue);

    platform::AdNetwork* network_;
    std::function<void(std::function<void()>)> post_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool fullScreenShowing_ = false;
};
