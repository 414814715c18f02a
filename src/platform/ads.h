#pragma once
// The ad network: start-up with a status per mediation adapter, banner views (standard or adaptive,
// top or bottom), interstitials, rewarded videos, rewarded interstitials and app-open ads. Each ad
// object reports what happens to it through events (loaded, failed, opened, closed, failed to show,
// reward earned, paid) and carries the information of the response that filled it.
//
// Threads: an ad network answers on threads of its own. Every event below may arrive on any thread;
// whoever listens must hand the work to the main thread itself. Calls into the network (creating,
// loading, showing, destroying ads) belong to the main thread.
//
// On the desktop the network is the local test network (platform/local/TestAdNetwork.h): it fills
// requests after a set latency with a set fill rate and has no screen of its own, so the game draws
// its ads (AdPresenter below).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
constexpr int kAdFormatCount = 5;

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    // The text reported to analytics: the message, or the code when there is none.
    std::string GetMessage() const { return message.empty() ? "error " + std::to_string(code) : message; }
};

enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };
// "Unknown", "Estimated", "PublisherProvided", "Precise".
const char* AdValuePrecisionName(AdValuePrecision precision);

// What one impression earned.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceName;
    int64_t latencyMillis = 0;
};

// Which adapter of the mediation chain filled a request.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::vector<AdapterResponseInfo> adapterResponses;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};
// By adapter class name.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AdPosition { Top, Bottom };

// Banner sizes in density-independent units.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return AdSize{320, 50, false}; }
};

struct Reward {
    std::string type;
    double amount = 0;
};

// One event of an ad: handlers added with +=, called in the order added. Adding and raising are
// safe from any thread; a handler runs on the thread that raises the event.
template <class... A>
class AdEvent {
public:
    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdEvent& operator+=(std::function<void(A...)> handler) {
        if (!handler) return *this;
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Raise(const A&... args) const {
        std::vector<std::function<void(A...)>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void(A...)>> handlers_;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    AdEvent<> OnAdFullScreenContentOpened;  // the viewer tapped it and it opened its page
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdValue> OnAdPaid;

    // Loads and shows; the network refreshes a loaded banner by itself, each refresh loading again.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes it off the screen for good; no event comes after this.
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual float GetWidthInPixels() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<AdValue> OnPaidEvent;

    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not yet shown: a shown ad is used up.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;  // the video ran to its end
    AdEvent<> OnAdClosed;
    AdEvent<AdValue> OnPaidEvent;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

// Rewarded interstitials and app-open ads come loaded (or not) through a load callback.
class RewardedInterstitialAd {
public:
    virtual ~RewardedInterstitialAd() = default;
    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<AdValue> OnPaidEvent;

    virtual bool CanShowAd() const = 0;
    // `onEarned` runs (on the network's thread) when the video has run to its end.
    virtual void Show(std::function<void(Reward)> onEarned) = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<AdValue> OnPaidEvent;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

// The load callback of the two formats above: the ad, or none and the error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // `onComplete` (any thread) gets the state of every mediation adapter.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    // The anchored adaptive banner for that orientation and width (AdSize::kFullWidth: the screen's).
    virtual AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            AdLoadCallback<RewardedInterstitialAd> done) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> done) = 0;
};

// The network of the running game (set by the app or a test); none means no ads at all.
AdNetwork* CurrentAdNetwork();
void SetCurrentAdNetwork(AdNetwork* network);

// ---- ads drawn by the game ------------------------------------------------------------------------

// What a full-screen ad shows: its format and how long its video runs. `closableDuringVideo`: the
// viewer may leave before the end (a rewarded ad, which then pays nothing; an app-open ad); an
// interstitial can be closed only once its video has run.
struct AdPresentation {
    AdFormat format = AdFormat::Interstitial;
    double videoSeconds = 0;
    bool closableDuringVideo = false;
};

struct AdPresentationEvents {
    std::function<void()> shown;                 // on screen
    std::function<void()> videoEnded;            // the video ran to its end
    std::function<void(bool videoEnded)> closed; // off screen again
};

// The game's side of a network without a screen of its own. Main thread only; the events come back
// on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows the ad above everything; false when it cannot be shown now (one is already up).
    virtual bool PresentFullScreen(const AdPresentation& ad, AdPresentationEvents events) = 0;
    // The banner strip, `widthPixels` by `heightPixels`, centred at the top or the bottom of the safe
    // area; `tapped` runs when the viewer taps it.
    virtual void ShowBanner(AdPosition position, float widthPixels, float heightPixels,
                            std::function<void()> tapped) = 0;
    virtual void HideBanner() = 0;
    // Screen pixels per density-independent unit, and the screen's width in pixels.
    virtual float PixelsPerUnit() const = 0;
    virtual float ScreenWidthPixels() const = 0;
};

// The presenter of the running game (the ad overlay registers itself); may be none.
AdPresenter* CurrentAdPresenter();
void SetCurrentAdPresenter(AdPresenter* presenter);

}  // namespace platform
