#pragma once
// The ad controller the screens call. This base shows no ads: banner and interstitial requests do
// nothing and a rewarded request pays at once, so every reward path works before (and without)
// an ad network. The pacing controller of the ad network derives from it.
#include <functional>
#include <string>

class FirebaseEventController;

class IAdController {
public:
    virtual ~IAdController() = default;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowInter(const std::string& screenPosition) = 0;
    virtual void ShowVideo(const std::string& screenPosition, const std::string& rewardType,
                           std::function<void()> open, std::function<void()> close,
                           std::function<void()> rewarded) = 0;
};

class AdControllerBase : public IAdController {
public:
    explicit AdControllerBase(FirebaseEventController* firebaseEvent = nullptr) : firebaseEvent_(firebaseEvent) {}

    void HideBanner() override {}
    void ShowBanner() override {}
    void ShowInter(const std::string& screenPosition) override {}
    virtual bool IsAdShowed() { return false; }
    virtual void SetIsAdShowed(bool isShowed) {}
    // open, "ad_video_show", close, rewarded, "ad_video_reward"; each callback only when given.
    void ShowVideo(const std::string& screenPosition, const std::string& rewardType, std::function<void()> open,
                   std::function<void()> close, std::function<void()> rewarded) override;

protected:
    FirebaseEventController* firebaseEvent_;
};
