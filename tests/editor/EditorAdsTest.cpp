// A locked decoration entry unlocked by a rewarded video, with the local test ad network: the
// entry is added when the reward comes, and a video closed early changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "content/DecoreCatalog.h"
#include "content/GameContent.h"
#include "core/UserData.h"
#include "decoration/DecoreItemButton.h"
#include "decoration/DecoreObject.h"
#include "decoration/DecoreSceneController.h"
#include "decoration/PhotoDecoreController.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SceneQuery.h"
#include "flow/GameManagerData.h"
#include "platform/analytics.h"
#include "platform/answer_gate.h"
#include "platform/local/TestAdNetwork.h"
#include "services/AdOverlay.h"

namespace {

// Runs a rewarded video from the click on a locked sticker entry to its outcome, and checks the
// unlock state, the placed objects and the logged events. OpenEditor has to come first in a test:
// it builds the engine, the gate and the ad network, loads the game and picks the entry. After
// that, time moves only through Frames, because the gate's clock reads the engine's own time, so a
// video's length is a number of frames. TearDown takes the same objects apart in an order that
// leaves no pointer to a freed one.
constexpr int kStickers = 1;

class EditorWithAds : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        MainThreadDispatcher::Clear();
        services_ = std::make_unique<platform::LocalEventServices>(events);
    }
    void TearDown() override {
        // The clock is a lambda that reads engine, so it is taken off the gate before the engine
        // goes.
        if (gate) gate->SetClock(nullptr);
        // The host was built on a reference to the engine and goes before it.
        host.reset();
        engine.reset();
        // The current network is a global raw pointer, cleared before its object is freed. The
        // gate goes after the network, which was given a raw pointer to it.
        platform::SetCurrentAdNetwork(nullptr);
        network.reset();
        gate.reset();
        // The queue is static: callbacks the network left in it would otherwise reach the next
        // test.
        MainThreadDispatcher::Clear();
        LocalClock::SetStart(std::nullopt);
        services_.reset();
        StoreTest::TearDown();
    }
    // A later run (not the first): the game opens the photo editor by itself.
    void OpenEditor() {
        UserData::isFirstPlay = false;
        platform::TestAdSettings s;
        s.latency = 0.5;
        s.video = 2;
        s.refresh = 0;
        // Fill is indexed by ad format. Zero for these two keeps other full-screen ads off, so the
        // one on screen is the rewarded video.
        s.fill[static_cast<size_t>(platform::AdFormat::AppOpen)] = 0;
        s.fill[static_cast<size_t>(platform::AdFormat::Interstitial)] = 0;
        engine = std::make_unique<Engine>();
        host = std::make_unique<EngineHost>(*engine, std::make_unique<FakeDevice>(1080, 1920));
        gate = std::make_unique<platform::AnswerGate>(true, 0.25);
        gate->SetClock([this] { return engine->unscaledTimeD(); });
        // The network's callbacks are queued on the dispatcher instead of being run inside the
        // network's own call.
        network = std::make_unique<platform::TestAdNetwork>(
            s, [](std::function<void()> fn) { MainThreadDispatcher::Enqueue(std::move(fn)); }, gate.get());
        platform::SetCurrentAdNetwork(network.get());
        DateTime now;
        now.Year = 2026, now.Month = 12, now.Day = 24, now.Hour = 10;
        LocalClock::SetStart(now);
        RegisterGameContent(*engine);
        engine->LoadScene(0);
        // 360 frames for the game to get from scene 0 to the editor without any input.
        Advance(6);
        ASSERT_EQ(engine->activeSceneIndex(), ScreenType::decore);
        ASSERT_TRUE(DecoreSceneController::instance);
        entryId = -1;
        // The first entry with the AD condition is looked up, so the test doesn't depend on one
        // item number; entryId stays -1 if there is none.
        const auto& config = DecoreCatalog::Get().imageDecoreConfig;
        for (int i = 0; i < config.Count(kStickers) && entryId < 0; ++i)
            if (config.GetCondition(kStickers, i) == ItemConditionType::AD) entryId = i;
        ASSERT_GE(entryId, 0);
        if (auto* bar = dynamic_cast<PhotoDecoreController*>(GameManagerData::instance->decoreController.get()))
            bar->OnDecoreTabClicked(PhotoDecoreController::TabOfCategory(kStickers));
        Frames(2);
        GameObject* go = SceneQuery::FindNode("//decore_1_" + std::to_string(entryId));
        entry = go ? go->GetComponent<DecoreItemButton>() : nullptr;
        ASSERT_TRUE(entry);
        ASSERT_FALSE(entry->isAvailable);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            gate->Pump();
            engine->Step(1.0 / 60.0);
        }
    }
    // Rounded, not cut off, so a product just below a whole number doesn't lose a frame: 2.5 s is
    // 150 frames.
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Press and release get a frame each, at one point worked out before the press. A missing or
    // inactive node gives false and nothing is injected.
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
    size_t Placed() { return DecoreSceneController::instance->PlacedObjects().size(); }
    int State() { return UserData::GetImageItemUnlockState(kStickers, entryId); }

    platform::MemoryEventList events;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineHost> host;
    std::unique_ptr<platform::AnswerGate> gate;
    std::unique_ptr<platform::TestAdNetwork> network;
    // Borrowed from the scene, so it is valid only while the engine lives.
    DecoreItemButton* entry = nullptr;
    int entryId = -1;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
};

TEST_F(EditorWithAds, ALockedEntryIsAddedAsSoonAsItsVideoPays) {
    OpenEditor();
    entry->OnClick();
    Frames(2);
    ASSERT_TRUE(AdOverlay::instance && AdOverlay::instance->IsShowingFullScreen());
    EXPECT_EQ(Placed(), 0u) << "not before the video has run";
    // Together with the two frames above this outlasts the 2 s video.
    Advance(2.5);
    EXPECT_EQ(State(), DollConst::ITEM_UNLOCKED_STATE_ID) << "unlocked, not marked new";
    ASSERT_EQ(Placed(), 1u);
    EXPECT_EQ(DecoreSceneController::instance->PlacedObjects()[0]->itemId, entryId);
    EXPECT_TRUE(entry->isAvailable);
    EXPECT_FALSE(entry->objAdIcon->activeSelf());
    EXPECT_EQ(UserData::questCountAds, 1);
    EXPECT_EQ(events.Count("analytics", "unlock_item"), 1);
    EXPECT_TRUE(GameManagerData::instance->objPopupReceiveItem->activeSelf());
    EXPECT_FALSE(GameManagerData::instance->objButtonTryItem->activeSelf()) << "nothing to try on";
}

TEST_F(EditorWithAds, AVideoClosedBeforeItsEndChangesNothing) {
    OpenEditor();
    entry->OnClick();
    // 30 frames, a quarter of the 2 s video, so the close comes well before the reward is due.
    Advance(0.5);
    ASSERT_TRUE(Tap("//adClose"));
    // Runs past the point where the full video would have ended, so a reward that still came late
    // would show below.
    Advance(3);
    EXPECT_EQ(State(), DollConst::ITEM_LOCKED_STATE_ID);
    EXPECT_EQ(Placed(), 0u);
    EXPECT_FALSE(entry->isAvailable);
    EXPECT_EQ(UserData::questCountAds, 0);
    EXPECT_EQ(events.Count("analytics", "unlock_item"), 0);
}

}  // namespace
