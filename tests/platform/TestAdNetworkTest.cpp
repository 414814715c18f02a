// The local test ad network on its own: its settings, when it answers, what it fills, what a shown
// ad reports, and that the same seed gives the same answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <string>
#include <vector>

#include "platform/answer_gate.h"
#include "platform/local/TestAdNetwork.h"

namespace {

using platform::AdFormat;

// ---- settings -----------------------------------------------------------------------------------

TEST(TestAdSettings, DefaultsFillEverythingQuickly) {
    platform::TestAdSettings s;
    for (double f : s.fill) EXPECT_EQ(f, 1);
    EXPECT_GT(s.latency, 0);
    EXPECT_LE(s.latency, 1);
    std::string error;
    // An empty text is accepted and means no changes to the defaults.
    EXPECT_TRUE(platform::ParseTestAdSettings("", s, &error)) << error;
}

TEST(TestAdSettings, KeysSetTheirValues) {
    platform::TestAdSettings s;
    std::string error;
    // `fill` sets every format, and `open_fill` and `banner_fill` then override one each:
    // interstitial and rewarded stay at 0.5, app open goes to 0 and banner back to 1. The currency
    // is given in lower case and stored in upper case.
    ASSERT_TRUE(platform::ParseTestAdSettings(
        "fill=0.5,open_fill=0,video=0,latency=2.5,showfail=1,presentfail=0.25,micros=1500000,currency=eur,"
        "precision=Precise,refresh=0,seed=7,banner_fill=1",
        s, &error))
        << error;
    EXPECT_EQ(s.fill[static_cast<size_t>(AdFormat::Interstitial)], 0.5);
    EXPECT_EQ(s.fill[static_cast<size_t>(AdFormat::Rewarded)], 0.5);
    EXPECT_EQ(s.fill[static_cast<size_t>(AdFormat::AppOpen)], 0);
    EXPECT_EQ(s.fill[static_cast<size_t>(AdFormat::Banner)], 1) << "later keys win";
    EXPECT_EQ(s.video, 0);
    EXPECT_EQ(s.latency, 2.5);
    EXPECT_EQ(s.showFail, 1);
    EXPECT_EQ(s.presentFail, 0.25);
    EXPECT_EQ(s.micros, 1500000);
    EXPECT_EQ(s.currency, "EUR");
    EXPECT_EQ(s.precision, platform::AdValuePrecision::Precise);
    EXPECT_EQ(s.refresh, 0);
    EXPECT_EQ(s.seed, 7u);
}

struct BadSetting {
    const char* text;
    const char* says;  // a piece of the error line
};

class TestAdSettingsRefused : public ::testing::TestWithParam<BadSetting> {};

// Some rows begin with valid settings, such as latency=1 and fill=0.5, before the bad part.
// Latency staying at 0.75 and fill at 1 shows that nothing is applied until the whole text has
// been accepted.
TEST_P(TestAdSettingsRefused, WithOneLineAndNothingChanged) {
    platform::TestAdSettings s;
    s.latency = 0.75;
    std::string error;
    EXPECT_FALSE(platform::ParseTestAdSettings(GetParam().text, s, &error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(s.latency, 0.75);
    EXPECT_EQ(s.fill[0], 1);
}

// The edges worth knowing: nan is refused although it is neither below 0 nor above 1; an empty
// item between two commas is an error, unlike an empty text; 4294967296 is one more than a 32-bit
// seed can hold; and a control byte in a key appears in the error as printable \x1B.
INSTANTIATE_TEST_SUITE_P(Table, TestAdSettingsRefused,
                         ::testing::Values(BadSetting{"fill=2", "from 0 to 1"}, BadSetting{"fill=-0.1", "from 0 to 1"},
                                           BadSetting{"fill=nan", "from 0 to 1"}, BadSetting{"latency=1e9", "seconds"},
                                           BadSetting{"video=abc", "seconds"}, BadSetting{"colour=red", "unknown setting"},
                                           BadSetting{"fill", "KEY=VALUE"}, BadSetting{"latency=1,,fill=1", "KEY=VALUE"},
                                           BadSetting{"=1", "KEY=VALUE"}, BadSetting{"currency=EURO", "three letters"},
                                           BadSetting{"precision=exact", "precision takes"},
                                           BadSetting{"micros=-5", "whole number"},
                                           BadSetting{"seed=4294967296", "whole number"},
                                           BadSetting{"latency=1,fill=0.5,x\x1b=1", "\\x1B"}));

// ---- the network --------------------------------------------------------------------------------

// Draws nothing; the test plays the viewer.
class FakePresenter : public platform::AdPresenter {
public:
    // When true, the presenter turns an ad down before recording it, so `shown` and `current` keep
    // their earlier contents.
    bool refuse = false;
    std::vector<platform::AdPresentation> shown;
    // The callbacks of the last accepted ad. A test calls `videoEnded` and `closed` on it to act
    // out what the viewer does.
    platform::AdPresentationEvents current;
    bool PresentFullScreen(const platform::AdPresentation& ad, platform::AdPresentationEvents events) override {
        if (refuse) return false;
        shown.push_back(ad);
        current = std::move(events);
        // Reported from inside the call, before it returns true, so the network hears `shown`
        // while its own Show() is still running.
        if (current.shown) current.shown();
        return true;
    }
    void ShowBanner(platform::AdPosition, float, float h, std::function<void()>) override { bannerHeight = h; }
    void HideBanner() override { bannerHeight = 0; }
    // Two pixels a unit makes the 2160 pixel screen 1080 units wide; the banner sizes expected
    // below rest on these two numbers.
    float PixelsPerUnit() const override { return 2; }
    float ScreenWidthPixels() const override { return 2160; }
    float bannerHeight = 0;
};

// Runs the network on a hand-moved clock: requests go in through the ad objects, answers come out
// when At() pumps the gate, and the fake presenter stands in for the screen.
class Network : public ::testing::Test {
protected:
    void SetUp() override {
        gate.SetClock([this] { return now; });
        platform::SetCurrentAdPresenter(&presenter);
    }
    // The network goes first, while the gate and presenter it works with are still in place.
    void TearDown() override {
        network.reset();
        platform::SetCurrentAdPresenter(nullptr);
        gate.SetClock(nullptr);
    }
    void Make(const platform::TestAdSettings& s) {
        // The post function runs its work at once on the calling thread, so a test needs no
        // message loop. When Make() is called again, the new network is built before the old one
        // is destroyed.
        network = std::make_unique<platform::TestAdNetwork>(s, [](std::function<void()> fn) { fn(); }, &gate);
    }
    // Moves the clock on and hears what is due.
    void At(double t) {
        // `t` is an absolute time, not a step, so callers pass rising values.
        now = t;
        gate.Pump();
    }

    double now = 0;
    // The first argument selects the repeatable mode that holds answers to game time. The
    // network's own latency decides when loads are due, not this 0.25: with a latency of 0, ads
    // are loaded by 0.1.
    platform::AnswerGate gate{true, 0.25};
    FakePresenter presenter;
    std::unique_ptr<platform::TestAdNetwork> network;
};

TEST_F(Network, ALoadAnswersAfterTheLatencyWithTheFillAsked) {
    platform::TestAdSettings s;
    s.latency = 1.5;
    s.fill[static_cast<size_t>(AdFormat::Interstitial)] = 0;
    Make(s);
    auto ad = network->CreateInterstitialAd("unit");
    int loaded = 0, failed = 0;
    std::string message;
    ad->OnAdLoaded += [&] { ++loaded; };
    ad->OnAdFailedToLoad += [&](const platform::AdError& e) {
        ++failed;
        message = e.GetMessage();
    };
    // Asked at 0 with a latency of 1.5, so nothing is heard at 1.4 and the failure arrives at 1.5.
    // The second load is asked at 1.5 and due at 3.0.
    ad->LoadAd({});
    At(1.4);
    EXPECT_EQ(failed, 0);
    At(1.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(message, "No fill.");
    EXPECT_FALSE(ad->IsLoaded());
    // settings() gives access to the live settings, so the change affects the next load without a
    // new network.
    network->settings().fill[static_cast<size_t>(AdFormat::Interstitial)] = 1;
    ad->LoadAd({});
    At(3.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(ad->GetResponseInfo().mediationAdapterClassName, platform::TestAdNetwork::kAdapterClassName);
    // Counts requests, not fills: one failed and one loaded.
    EXPECT_EQ(network->loadRequests(AdFormat::Interstitial), 2);
}

TEST_F(Network, AShownAdIsUsedUpAndReportsItsImpression) {
    platform::TestAdSettings s;
    s.latency = 0.5;
    s.video = 4;
    s.micros = 1500000;
    Make(s);
    auto ad = network->CreateInterstitialAd("unit");
    std::vector<std::string> heard;
    ad->OnAdOpening += [&] { heard.push_back("opening"); };
    ad->OnPaidEvent += [&](const platform::AdValue& v) { heard.push_back("paid " + std::to_string(v.valueMicros)); };
    ad->OnAdClosed += [&] { heard.push_back("closed"); };
    ad->OnAdFailedToShow += [&](const platform::AdError& e) { heard.push_back("failed " + e.GetMessage()); };
    ad->LoadAd({});
    At(0.5);
    ad->Show();
    // The ad counts as used from the moment it is shown, not from when it is closed.
    EXPECT_FALSE(ad->IsLoaded());
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].videoSeconds, 4);
    EXPECT_FALSE(presenter.shown[0].closableDuringVideo) << "an interstitial runs its video first";
    At(0.6);
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "paid 1500000"}));
    // The viewer closes the ad. The Show() after it has no loaded ad left and must end in a
    // failure event, not in silence.
    presenter.current.closed(true);
    ad->Show();  // used up
    At(0.7);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2], "closed");
    // rfind from position 0 is a prefix test; the wording of the message is left free.
    EXPECT_EQ(heard[3].rfind("failed", 0), 0u) << heard[3];
}

TEST_F(Network, ARewardComesOnlyWhenTheVideoHasRunToItsEnd) {
    platform::TestAdSettings s;
    s.latency = 0;
    Make(s);
    auto ad = network->CreateRewardedAd("unit");
    int rewards = 0, closed = 0;
    ad->OnUserEarnedReward += [&](const platform::Reward&) { ++rewards; };
    ad->OnAdClosed += [&] { ++closed; };
    // The same ad object is loaded and shown twice: first closed early, then closed after its
    // video ended. Both rounds report a close, but one reward is counted.
    for (bool watched : {false, true}) {
        ad->LoadAd({});
        // Even with no latency an answer is heard in a pump, so the clock is moved on after each
        // request.
        At(now + 0.1);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        EXPECT_TRUE(presenter.shown.back().closableDuringVideo);
        if (watched) presenter.current.videoEnded();
        presenter.current.closed(watched);
        At(now + 0.1);
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(Network, NoScreenOrASetFailureMeansTheShowFails) {
    platform::TestAdSettings s;
    s.latency = 0;
    Make(s);
    auto ad = network->CreateRewardedAd("unit");
    std::vector<std::string> failures;
    ad->OnAdFailedToShow += [&](const platform::AdError& e) { failures.push_back(e.GetMessage()); };
    // First failure: the ad is loaded but the presenter turns it down.
    presenter.refuse = true;
    ad->LoadAd({});
    At(0.1);
    ad->Show();
    // Second failure: the presenter is willing again and a fresh ad is loaded, so the `showFail`
    // setting alone is left to cause it. The differing messages show that the two causes can be
    // told apart.
    network->settings().showFail = 1;
    presenter.refuse = false;
    ad->LoadAd({});
    At(0.2);
    ad->Show();
    At(0.3);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0], failures[1]);
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(Network, AppOpenAndRewardedInterstitialsFailToPresentWhenSetTo) {
    platform::TestAdSettings s;
    s.latency = 0;
    s.presentFail = 1;
    Make(s);
    std::shared_ptr<platform::AppOpenAd> open;
    // An app-open ad is handed over in the load callback instead of through events on an existing
    // object, so the test keeps the shared pointer to use it afterwards.
    network->LoadAppOpenAd("unit", platform::ScreenOrientation::Portrait, {},
                           [&](std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError>) { open = ad; });
    At(0.1);
    ASSERT_TRUE(open);
    int failed = 0, presented = 0;
    open->OnAdFailedToPresentFullScreenContent += [&](const platform::AdError&) { ++failed; };
    open->OnAdDidPresentFullScreenContent += [&] { ++presented; };
    open->Show();
    At(0.2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(presented, 0);
    // A failed presentation uses the ad up as well; it has to be loaded again.
    EXPECT_FALSE(open->CanShowAd());
}

TEST_F(Network, BannersAreSizedInUnitsRefreshedAndStopWhenDestroyed) {
    platform::TestAdSettings s;
    s.latency = 0.5;
    s.refresh = 10;
    Make(s);
    const platform::AdSize adaptive =
        network->AnchoredAdaptiveBannerSize(platform::ScreenOrientation::Portrait, platform::AdSize::kFullWidth);
    // 1080 / 16 is 67.5, rounded up to 68 units, which is 136 pixels at 2 a unit.
    EXPECT_EQ(adaptive.height, 68);  // 2160 pixels at 2 a unit: 1080 units, a sixteenth
    auto banner = network->CreateBannerView("unit", adaptive, platform::AdPosition::Top);
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 136);
    EXPECT_FLOAT_EQ(banner->GetWidthInPixels(), 2160);
    int loads = 0;
    banner->OnBannerAdLoaded += [&] { ++loads; };
    banner->LoadAd({});
    At(0.5);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(presenter.bannerHeight, 136);
    // Two steps are needed: by 10.5 the ten seconds since the first banner are over, and the
    // refresh's own load then takes another 0.5, so the second banner is heard by 11.0.
    At(10.5);
    At(11.0);
    EXPECT_EQ(loads, 2);
    banner->Destroy();
    // The banner leaves the screen within Destroy() itself, with no pump in between.
    EXPECT_FLOAT_EQ(presenter.bannerHeight, 0);
    At(20.5);
    At(21.0);
    EXPECT_EQ(loads, 2);
    // The standard banner is 320 by 50 units, so twice that in pixels.
    auto standard = network->CreateBannerView("unit", platform::AdSize::Banner(), platform::AdPosition::Bottom);
    EXPECT_FLOAT_EQ(standard->GetHeightInPixels(), 100);
    EXPECT_FLOAT_EQ(standard->GetWidthInPixels(), 640);
}

TEST_F(Network, TheSameSeedGivesTheSameFills) {
    auto draws = [this](uint32_t seed) {
        platform::TestAdSettings s;
        s.latency = 0;
        s.fill.fill(0.5);
        s.seed = seed;
        // A new network for each run, so that the draws start again from the seed.
        Make(s);
        std::string out;
        for (int i = 0; i < 24; ++i) {
            auto ad = network->CreateInterstitialAd("unit");
            ad->OnAdLoaded += [&out] { out += '1'; };
            ad->OnAdFailedToLoad += [&out](const platform::AdError&) { out += '0'; };
            ad->LoadAd({});
            // Each answer is pumped while its ad is still alive, since the ad goes out of scope at
            // the end of the turn. It also keeps the digits in request order.
            At(now + 0.01);
        }
        return out;
    };
    const std::string first = draws(11);
    EXPECT_EQ(first.size(), 24u);
    // Both digits must occur, or a network that gave one constant answer would pass the comparison
    // below.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
    // The clock has moved on by 24 steps since the first run began, so equal results also show
    // that the draws do not depend on the time.
    EXPECT_EQ(draws(11), first);
}

TEST_F(Network, WithoutAGateAnswersComeFromTheNetworksThread) {
    platform::TestAdSettings s;
    s.latency = 0;
    // With neither a post function nor a gate, nothing brings the answer back to the test's
    // thread.
    network = std::make_unique<platform::TestAdNetwork>(s, nullptr, nullptr);
    auto ad = network->CreateRewardedAd("unit");
    std::atomic<bool> done{false};
    std::thread::id on;
    ad->OnAdLoaded += [&] {
        // `on` is a plain variable, so it is written before the atomic `done` is set and read
        // after `done` is seen true. Swapping the two lines would make it a data race.
        on = std::this_thread::get_id();
        done = true;
    };
    ad->LoadAd({});
    // Waits up to about a second, 500 times 2 ms, and leaves as soon as the answer is in.
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(done);
    EXPECT_NE(on, std::this_thread::get_id());
}

}  // namespace

namespace {

// A window's gate passes answers on as they come: the network waits out the latency in real time.
TEST(NetworkLive, AnswersComeAfterTheLatencyInRealTime) {
    // Declared before the network, which holds a pointer to it, so the gate is destroyed after the
    // network.
    platform::AnswerGate gate(false, 0.25);
    platform::TestAdSettings s;
    s.latency = 0.05;
    platform::TestAdNetwork network(s, [](std::function<void()> fn) { fn(); }, &gate);
    auto ad = network.CreateInterstitialAd("unit");
    int loaded = 0;
    ad->OnAdLoaded += [&loaded] { ++loaded; };
    ad->LoadAd({});
    // This pump comes right after the request, well within the 50 ms latency, so it finds nothing
    // to pass on.
    gate.Pump();
    EXPECT_EQ(loaded, 0);
    // Each turn has to pump, because the answer reaches the handler through the gate. The limit of
    // about a second is far above the 50 ms needed, which leaves room for a slow machine.
    for (int i = 0; i < 500 && loaded == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        gate.Pump();
    }
    EXPECT_EQ(loaded, 1);
}

}  // namespace
