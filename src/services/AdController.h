#pragma once
// The game's ad controller: decides when an interstitial may show (a first-show delay, a gap after
// each interstitial, a quiet time after a rewarded ad and after an app-open ad), serves rewarded
// requests (straight away when a video is loaded, else through the video loading popup), counts
// the ads seen and reports the milestone counts. All of it on the main thread, on the frame clock.
#include <functional>
#include <memory>
#include <string>

#include "services/AdControllerBase.h"
#include "services/GameConfigScriptable.h"
#include "services/ServiceAd.h"

class AdController : public AdControllerBase {
public:
    // Starts the network through the wrapper and asks for a rewarded video, a rewarded
    // interstitial and an interstitial. `remote` is the shared pacing record.
    AdController(const AdsConfigData& config, RemoteConfigData* remote, FirebaseEventController* firebaseEvent);
    ~AdController() override;

    bool isAdShowed = false;
    AdsConfigData adsConfig;
    RemoteConfigData* remoteConfig;
    std::unique_ptr<ServiceAd> admob;
    float nextTimeShowInter = 10;

    void HideBanner() override;
    void ShowBanner() override;
    // Shown only when the pacing allows and one is loaded; nothing at all while a full-screen ad is up.
    void ShowInter(const std::string& screenPosition) override;
    bool IsAdShowed() override { return isAdShowed; }
    void SetIsAdShowed(bool isShowed) override { isAdShowed = isShowed; }
    void ShowVideo(const std::string& screenPosition, const std::string& rewardType, std::function<void()> open,
                   std::function<void()> close, std::function<void()> rewarded) override;

    bool IsAvailableFirstTimeShowInter() const;
    bool IsShowInterWhenCheckTime() const;
    ServiceAd* GetAdmob() const { return admob.get(); }
    int GetCurrentLevel() const { return 99999; }  // the game has no levels
    void UpdateNextTimeShowInter(float time);
    void LoadVideoInPoupLoadingAds();

    void InitAd();
    void OnShowInter();
    void OnShowVideo();
    void UpdateInterCount();
    void UpdateVideoCount();
    void SendAdCountTotal();
    void IncreaseVideoAdCount();
    void UpdateVideoInterTimestep();
    void UpdateOpenAppAdInterTimestep();
    void ShowVideoWithLoading(std::function<void()> open, std::function<void()> close, std::function<void()> rewarded);
    void AddHandlerForAdmobs(ServiceAd* ad, std::function<void()> open, std::function<void()> close,
                             std::function<void()> rewarded);

    // A full-screen ad is on screen: one of the wrapper's, or the app-open ad.
    bool IsFullScreenAdOnScreen() const;

    // Seconds of the frame clock (scaled time since start).
    static float Now();
};
