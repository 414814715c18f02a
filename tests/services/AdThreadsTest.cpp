// The network answers on its own thread (no answer gate here): nothing of the game or of the
// wrapper changes until the main thread has run the queued handlers, and every handler runs there.
#include <chrono>
#include <thread>

#include "AdWorld.h"

namespace {

constexpr size_t kOpen = static_cast<size_t>(platform::AdFormat::AppOpen);

class AdThreads : public AdWorld {
protected:
    // The world with a network that answers from its thread after `latency` seconds of real time.
    void StartUngated(platform::TestAdSettings s) {
        Stop();
        world = std::make_unique<UiWorld>();
        network = std::make_unique<platform::TestAdNetwork>(
            s, [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); }, nullptr);
        platform::SetCurrentAdNetwork(network.get());
        AdGameLinks::SetGameManager(&manager);
        AdOverlayPrefab::Build();
        GameObject::Create("GameServiceController")->AddComponent<GameServiceController>()->gameConfig.adsConfig.enableTestID =
            false;
        world->engine.Step(1.0 / 60.0);
    }
    void Step() { world->engine.Step(1.0 / 60.0); }
    // Lets the network's thread answer without running a frame.
    static void LetTheNetworkAnswer() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }
    // Frames until `done` or about five seconds of real time.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2500 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

platform::TestAdSettings Instant() {
    platform::TestAdSettings s;
    s.latency = 0;
    s.video = 0;
    s.refresh = 0;
    s.fill[kOpen] = 0;
    return s;
}

TEST_F(AdThreads, LoadResultsReachTheWrapperOnlyThroughTheMainThread) {
    StartUngated(Instant());
    ASSERT_TRUE(admob());
    EXPECT_TRUE(admob()->isVideoRequesting);
    LetTheNetworkAnswer();
    // Answered on the network's thread; the wrapper has not heard yet.
    EXPECT_TRUE(admob()->isVideoRequesting);
    EXPECT_TRUE(admob()->isInterRequesting);
    EXPECT_FALSE(admob()->_rewardedInter);
    EXPECT_EQ(Count("ad_video_load_success"), 0);
    EXPECT_EQ(Count("ad_interReward_load_success"), 0);
    Step();
    EXPECT_FALSE(admob()->isVideoRequesting);
    EXPECT_FALSE(admob()->isInterRequesting);
    EXPECT_TRUE(admob()->_rewardedInter);
    EXPECT_EQ(Count("ad_video_load_success"), 1);
    EXPECT_EQ(Count("ad_interReward_load_success"), 1);
}

TEST_F(AdThreads, TheBannerBackgroundIsSizedOnTheMainThread) {
    StartUngated(Instant());
    ads()->ShowBanner();
    LetTheNetworkAnswer();
    EXPECT_TRUE(manager.heights.empty());
    EXPECT_FALSE(admob()->requestedBanner);
    ASSERT_TRUE(StepUntil([this] { return !manager.heights.empty(); }));
    EXPECT_TRUE(admob()->requestedBanner);
    for (std::thread::id t : manager.threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST_F(AdThreads, TheAppOpenFailureStartsTheGameFromTheMainThread) {
    StartUngated(Instant());
    world->engine.RegisterScene(0, [] {});
    world->engine.LoadScene(0);
    Step();
    // The app-open controller comes 0.1 s after the hub and asks at once; no frame runs between
    // its coming and the check, so its answer cannot have been handled yet however fast it was.
    ASSERT_TRUE(StepUntil([this] { return appOpen() != nullptr; }));
    LetTheNetworkAnswer();
    EXPECT_EQ(manager.starts, 0);
    ASSERT_TRUE(StepUntil([this] { return manager.starts > 0; }));
    EXPECT_EQ(manager.starts, 1);
    EXPECT_EQ(manager.threads.back(), std::this_thread::get_id());
}

TEST_F(AdThreads, RewardsAndRevenueArriveOnTheMainThreadInOrder) {
    StartUngated(Instant());
    ASSERT_TRUE(StepUntil([this] { return admob()->IsVideo(); }));
    std::thread::id paidOn;
    ads()->ShowVideo("popup_video", "video_reward", nullptr, nullptr, [&paidOn] { paidOn = std::this_thread::get_id(); });
    LetTheNetworkAnswer();
    EXPECT_EQ(Count("paid_ad_impression"), 0) << "the revenue report waits for the main thread too";
    ASSERT_TRUE(StepUntil([&] { return paidOn != std::thread::id(); }));
    EXPECT_EQ(paidOn, std::this_thread::get_id());
    const auto names = Names();
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("ad_video_show"), at("paid_ad_impression"));
    EXPECT_LT(at("paid_ad_impression"), at("ad_video_reward"));
}

}  // namespace
