#pragma once
// The local test ad network: every format of platform/ads.h, filled from nothing but its settings.
// A load answers after `latency` seconds with the chance `fill` of an ad; a shown ad is drawn by
// the game (the current AdPresenter) as a full-screen test ad with a countdown and a close button,
// pays its reward only when its video has run to its end, and reports a paid impression of the set
// value. Banners are a strip of the reported height at the top or the bottom, refreshed every
// `refresh` seconds.
//
// Answers come from the network's own thread. Through an AnswerGate (the app passes its own) they
// reach the game at fixed moments of game time in a repeatable run: a load at the request's time
// plus the latency, a show event at the next frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/answer_gate.h"

namespace platform {

struct TestAdSettings {
    // Chance that a load is filled, by AdFormat.
    std::array<double, kAdFormatCount> fill{1, 1, 1, 1, 1};
    double latency = 0.5;      // seconds from a load to its answer
    double video = 5;          // seconds a full-screen ad's video runs (0: the reward at once)
    double showFail = 0;       // chance that showing an interstitial or a rewarded video fails
    double presentFail = 0;    // the same for a rewarded interstitial or an app-open ad
    int64_t micros = 250000;   // value of each paid impression (0.25, exact in single precision)
    std::string currency = "USD";
    AdValuePrecision precision = AdValuePrecision::Estimated;
    double refresh = 60;       // seconds between banner refreshes (0: never)
    std::optional<uint32_t> seed;  // the network's own draws (fill, failures); none: 1
};

// Reads "key=value,key=value" (the --ads option) on top of `out`. On a bad key or value returns
// false, leaves `out` as it was and sets `error` to one line naming it.
bool ParseTestAdSettings(const std::string& text, TestAdSettings& out, std::string* error);
// The keys and what they mean, for --help and the README.
const char* TestAdSettingsHelp();

class TestAdNetwork final : public AdNetwork {
public:
    using Post = std::function<void(std::function<void()>)>;

    // `post` runs work on the main thread (the presenter's). With `gate`, answers pass through it;
    // without, they come on the network's thread after the latency in real time.
    TestAdNetwork(const TestAdSettings& settings, Post post, AnswerGate* gate = nullptr);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    AdLoadCallback<RewardedInterstitialAd> done) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> done) override;

    // Settings may change between requests (tests).
    TestAdSettings& settings();
    // Loads asked for so far, by format (tests).
    int loadRequests(AdFormat format) const;

    // The adapter that fills every request, as response information names it.
    static constexpr const char* kAdapterClassName = "LocalTestAdapter";

    struct Shared;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
