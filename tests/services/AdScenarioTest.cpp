// The whole game with the local test ad network, headless on a virtual clock: the start-up ad and
// the early start, the banner and its background, and interstitials on scene switches as the
// pacing allows them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../ui/UiTestSupport.h"
#include "ServiceFixture.h"
#include "content/GameContent.h"
#include "core/UserData.h"
#include "dressup/DollSkinController.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SceneQuery.h"
#include "engine/Time.h"
#include "flow/GameManagerData.h"
#include "platform/answer_gate.h"
#include "platform/local/TestAdNetwork.h"
#include "services/AdController.h"
#include "services/AdOverlay.h"
#include "services/GameServiceController.h"

namespace {

// Index of the app-open format in the settings' fill, used to keep the start-up ad away or to make
// a later load fail.
constexpr size_t kOpen = static_cast<size_t>(platform::AdFormat::AppOpen);

// Sets the date and the hour only; the smaller parts keep their defaults.
DateTime At(int y, int m, int d, int hh) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh;
    return t;
}

// Launch builds the whole game from its real start-up scene, and the helpers drive it frame by
// frame. The engine, the gate and the network depend on one another, so the order in Launch and
// Quit matters.
class GameWithAds : public ServiceTest {
protected:
    // The game is taken down first, while the services of the base fixture still exist. The clock
    // and the hooks are global, and would otherwise carry over into the next test.
    void TearDown() override {
        Quit();
        LocalClock::SetStart(std::nullopt);
        GameManagerHooks::Clear();
        ServiceTest::TearDown();
    }
    // Quits first, so a second launch in one test starts clean. The engine comes before the gate,
    // whose clock reads it, and the gate before the network, which keeps a plain pointer to it.
    void Launch(const platform::TestAdSettings& settings) {
        Quit();
        engine = std::make_unique<Engine>();
        host = std::make_unique<EngineHost>(*engine, std::make_unique<FakeDevice>(1080, 1920));
        gate = std::make_unique<platform::AnswerGate>(true, 0.25);
        gate->SetClock([this] { return engine->unscaledTimeD(); });
        network = std::make_unique<platform::TestAdNetwork>(
            settings, [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); }, gate.get());
        // Set before the scene is loaded, so the game's ad code finds this network when it starts.
        platform::SetCurrentAdNetwork(network.get());
        // A fixed date, so the game sees the same day whenever the test is run.
        LocalClock::SetStart(At(2026, 12, 24, 10));
        RegisterGameContent(*engine);
        engine->LoadScene(0);
    }
    void Quit() {
        // The clock reads the engine, which is destroyed just below, so it is detached first. The
        // gate is null before the first launch, hence the check.
        if (gate) gate->SetClock(nullptr);
        // The host refers to the engine and goes before it. The network goes before the gate it
        // points to, and the queue is emptied last so that no waiting handler runs against
        // destroyed objects.
        host.reset();
        engine.reset();
        platform::SetCurrentAdNetwork(nullptr);
        network.reset();
        gate.reset();
        MainThreadDispatcher::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Pumped before the step, so an answer that is due can be handled in the same frame.
            gate->Pump();
            engine->Step(1.0 / 60.0);
        }
    }
    // Rounded to the nearest frame, because a product a hair under a whole number would lose a
    // frame if it were cut.
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    void AdvanceTo(double t) {
        while (static_cast<double>(Time::time) < t - 1e-4) Frames(1);
    }
    // The press and the release go in separate frames, so each tap costs two. False means the node
    // is missing or inactive; true does not prove that the node received the touch.
    bool Tap(const std::string& node) {
        GameObject* go = SceneQuery::FindNode(node);
        if (!go || !go->activeInHierarchy()) return false;
        const glm::vec2 p = SceneQuery::ScreenCentre(go);
        host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, p.x, p.y));
        Frames(1);
        host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, p.x, p.y));
        Frames(1);
        return true;
    }
    GameManagerData* manager() const { return GameManagerData::instance.get(); }
    bool AdOnScreen() const { return AdOverlay::instance && AdOverlay::instance->IsShowingFullScreen(); }
    int Scene() const { return engine->activeSceneIndex(); }
    int Count(const std::string& name) const { return events.Count("analytics", name); }

    // Members are destroyed in reverse order, so the network still goes before the gate, and the
    // host before the engine.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineHost> host;
    std::unique_ptr<platform::AnswerGate> gate;
    std::unique_ptr<platform::TestAdNetwork> network;
};

// Leaves the fill at its defaults, with which the ads load; a test sets a format to 0 to make it
// fail.
platform::TestAdSettings Quick() {
    platform::TestAdSettings s;
    s.latency = 0.5;
    s.video = 2;
    s.refresh = 0;
    return s;
}

TEST_F(GameWithAds, AFailedFirstAppOpenAdStartsTheGameAtOnce) {
    platform::TestAdSettings s = Quick();
    s.fill[kOpen] = 0;
    Launch(s);
    // The answer is due at about 0.6 s. The game must still be waiting at 0.5 and have started by
    // 0.8.
    Advance(0.5);
    ASSERT_TRUE(manager());
    EXPECT_FALSE(manager()->isGameStarted);
    Advance(0.3);  // the app-open answer: 0.1 s after the hub, then the latency
    EXPECT_TRUE(manager()->isGameStarted);
    EXPECT_EQ(Count("ad_open_load_failed"), 1);
    Advance(2);
    EXPECT_EQ(Scene(), 1) << "the first run opens the dress-up screen a second after the start";
    // Takes the run past the five-second timer. A second start would send a second user_session.
    Advance(5);
    EXPECT_EQ(Count("user_session"), 1) << "the five-second timer was cancelled";
}

TEST_F(GameWithAds, TheStartUpAdThenALaterFailureInTheStartUpSceneStartsTheGameOnce) {
    Launch(Quick());
    Advance(0.8);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_FALSE(manager()->isGameStarted) << "the game waits behind the start-up ad";
    // Must be set before the close, which brings the next app-open request.
    network->settings().fill[kOpen] = 0;  // the next one fails
    ASSERT_TRUE(Tap("//adClose"));
    Advance(1);
    EXPECT_EQ(Count("ad_open_load_failed"), 1);
    EXPECT_TRUE(manager()->isGameStarted) << "still in the start-up scene: the failure starts it";
    // Passes the five-second timer here too, to show that it does not start the game again.
    Advance(6);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Count("user_session"), 1);
}

TEST_F(GameWithAds, TheGameStartsAfterFiveSecondsUnderAStartUpAdNobodyCloses) {
    Launch(Quick());
    // 4.9 and then 5.1 s bracket the five-second limit, with the ad open all the while.
    Advance(4.9);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_FALSE(manager()->isGameStarted);
    Advance(0.2);
    EXPECT_TRUE(manager()->isGameStarted);
    Advance(2);
    EXPECT_EQ(Scene(), 1);
    EXPECT_TRUE(AdOnScreen()) << "the scene loaded under the ad, which stays until closed";
    ASSERT_TRUE(Tap("//adClose"));
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(SceneQuery::FindNode("//CharacterScene"));
}

TEST_F(GameWithAds, TheBannerShowsAtTheStartWithItsBackgroundBehind) {
    platform::TestAdSettings s = Quick();
    s.fill[kOpen] = 0;
    Launch(s);
    Advance(2);
    ASSERT_TRUE(manager()->isGameStarted);
    GameObject* strip = SceneQuery::FindNode("//adBanner");
    ASSERT_TRUE(strip && strip->activeInHierarchy());
    EXPECT_EQ(Count("ad_banner_load_success"), 1);
    GameObject* background = manager()->GetCurrentBannerBackground();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->name, "objBannerTop");
    EXPECT_TRUE(background->activeInHierarchy());
    // An adaptive banner of 68 units on the full-height screen: (68 + 4) * 2.
    EXPECT_FLOAT_EQ(background->transform()->size().y, 144);
    // Measured in world space, where y grows upwards, so equal yMax values mean a shared top edge.
    const Rect bg = SceneQuery::WorldRect(background), ad = SceneQuery::WorldRect(strip);
    EXPECT_FLOAT_EQ(bg.yMax(), ad.yMax()) << "both against the top edge";
    EXPECT_GT(bg.height, ad.height) << "the background reaches below the banner";
}

TEST_F(GameWithAds, AnInterstitialOnASceneSwitchOnlyWhenThePacingAllows) {
    platform::TestAdSettings s = Quick();
    s.fill[kOpen] = 0;
    Launch(s);
    Advance(3);
    ASSERT_EQ(Scene(), 1);
    manager()->LoadToScene(2, 1);
    Advance(2);
    EXPECT_EQ(Scene(), 2);
    EXPECT_FALSE(AdOnScreen()) << "no interstitial in the first twenty seconds";
    // Just past the opening twenty seconds, and the interstitial has had ample time to load.
    AdvanceTo(21);
    manager()->LoadToScene(1, 1);
    // No frame has run since the call, so the ad opens within LoadToScene itself, before the new
    // scene is loaded.
    EXPECT_TRUE(AdOnScreen());
    Advance(2);
    EXPECT_EQ(Scene(), 1) << "the switch goes on under the ad";
    ASSERT_TRUE(AdOnScreen()) << "kept across the scene load";
    // Brings the time under the ad to 2.2 s, past its two seconds.
    Advance(0.2);
    ASSERT_TRUE(Tap("//adClose"));
    Frames(2);
    EXPECT_EQ(Count("ad_inter_show"), 1);
    // Read two frames after the tap, so it is never earlier than the real close, and 20.1 s later
    // is surely outside the gap.
    const double closed = Time::time;
    Advance(3);
    manager()->LoadToScene(2, 1);
    // Only about five seconds after the close: the scene must change, but without an ad.
    Advance(2);
    EXPECT_EQ(Scene(), 2);
    EXPECT_FALSE(AdOnScreen()) << "twenty seconds after the last one";
    AdvanceTo(closed + 20.1);
    // Another way of switching scenes, which must ask for an interstitial as well.
    manager()->LoadSceneCharacterDecore();
    EXPECT_TRUE(AdOnScreen());
}

// ---- a rewarded unlock on the dress-up screen ----------------------------------------------------

class DressUpWithAds : public GameWithAds {
protected:
    // The item's category. The node name item_11_2 is made of this number and the next, so a
    // change to either must be made in the tapped paths too.
    static constexpr int kDress = 11;
    static constexpr int kVideoDress = 2;  // dress_02 is unlocked by a video
    // The first run, straight to the dress-up screen on its dress tab.
    void OpenDressUp(platform::TestAdSettings s) {
        // The settings are passed by value, so the caller's copy keeps its app-open fill.
        s.fill[kOpen] = 0;
        Launch(s);
        Advance(6);
        // A failed ASSERT returns from this helper only; the calling test would go on.
        ASSERT_EQ(Scene(), 1);
        ASSERT_TRUE(DollSkinController::instance);
        // The item must start locked, or the tap would prove nothing about the ad.
        ASSERT_EQ(UserData::GetCharacterItemUnlockState(kDress, kVideoDress), 0);
    }
    bool Unlocked() const { return UserData::GetCharacterItemUnlockState(kDress, kVideoDress) > 0; }
    int Worn() const { return DollSkinController::instance->listItemIdSelected[kDress]; }
};

TEST_F(DressUpWithAds, WithAdsFilledTheItemIsPaidAfterTheVideo) {
    OpenDressUp(Quick());
    ASSERT_TRUE(Tap("//item_11_2"));
    ASSERT_TRUE(AdOnScreen());
    // 1.5 s is short of the two-second video, and the next 0.6 s passes its end. The item is
    // unlocked and worn while the ad is still open.
    Advance(1.5);
    EXPECT_FALSE(Unlocked()) << "not before the video has run";
    EXPECT_NE(Worn(), kVideoDress);
    Advance(0.6);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Worn(), kVideoDress);
    EXPECT_EQ(Count("unlock_item"), 1);
    EXPECT_EQ(Count("ad_video_reward"), 1);
    EXPECT_EQ(UserData::questCountAds, 1);
    ASSERT_TRUE(Tap("//adClose"));
    Frames(2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(manager()->objPopupReceiveItem->activeInHierarchy()) << "the item-received popup waits under the ad";
}

TEST_F(DressUpWithAds, ClosedBeforeTheEndTheItemStaysLocked) {
    OpenDressUp(Quick());
    ASSERT_TRUE(Tap("//item_11_2"));
    Advance(0.5);
    ASSERT_TRUE(Tap("//adClose"));
    // Goes beyond the video's full length, to catch a reward that comes after the close.
    Advance(3);
    EXPECT_FALSE(Unlocked());
    EXPECT_NE(Worn(), kVideoDress);
    EXPECT_EQ(Count("unlock_item"), 0);
    EXPECT_EQ(UserData::questCountAds, 0);
}

TEST_F(DressUpWithAds, TheBackKeyUnderAVideoIsTheAdsNotTheScreens) {
    OpenDressUp(Quick());
    ASSERT_TRUE(Tap("//item_11_2"));
    ASSERT_TRUE(AdOnScreen());
    // Sent through the host like a real key press, so it takes the usual path on which the ad must
    // claim it before the screen does.
    host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Escape"));
    host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Escape"));
    Frames(2);
    EXPECT_FALSE(DollSkinController::instance->IsSavePopupShowing()) << "no save question opens behind the ad";
}

TEST_F(DressUpWithAds, WithNoFillThePlayerIsToldAndNothingIsPaid) {
    platform::TestAdSettings s = Quick();
    // Empties every format, so no other kind of ad can stand in for the video.
    s.fill.fill(0);
    OpenDressUp(s);
    ASSERT_TRUE(Tap("//item_11_2"));
    GameObject* panel = SceneQuery::FindNode("//PopupVideoLoading");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    // Just past the check at three seconds. The next 1.5 s passes the end of the message at 4.5.
    Advance(3.1);
    EXPECT_EQ(SceneQuery::LabelText(panel).value_or(""), "Reward is not ready\nTry again");
    EXPECT_EQ(Count("popup_video_not_ready"), 1);
    Advance(1.5);
    EXPECT_FALSE(panel->activeInHierarchy());
    Advance(3);
    EXPECT_FALSE(Unlocked());
    EXPECT_NE(Worn(), kVideoDress);
    EXPECT_EQ(Count("unlock_item"), 0);
    EXPECT_EQ(Count("ad_video_show"), 0);
    EXPECT_EQ(UserData::questCountAds, 0);
}

}  // namespace
