/*
 * Runs the whole game on a headless engine and checks what the game manager does over time: the
 * delayed start, the loading bar, scene changes, play time, daily resets, rewards and the banner.
 * Each test calls Launch with a local time, advances the engine by seconds and reads the manager,
 * the stored values or the recorded events. A second Launch in one test is a new run on the same
 * store, which is how next-day and same-day cases are built. The remote document must be set
 * before Launch, so that the run starts with it. The last test needs no engine and checks the
 * choice of the tip line alone.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "decoration/DecoreSceneController.h"
#include "flow/GameManagerData.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "services/GameServiceController.h"
#include "../core/StoreFixture.h"

namespace {

DateTime At(int y, int m, int d, int hh, int mm = 0) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh, t.Minute = mm;
    return t;
}

// The game started on an engine with the in-memory services, one run at a time; the store
// carries over between runs like a device's.
class GameManagerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
        platform::SetCurrentRemoteConfig(&remote);
        // The default for every test here. A test that assigns its own document replaces the whole
        // map, so enable_tutorial is then absent.
        remote.document = {{"enable_tutorial", "1"}};
    }
    // The engine goes first, while the remote configuration and the event services are still
    // installed, so nothing that runs during its shutdown meets a removed service. The hooks and
    // the set clock are global and are cleared for the next test.
    void TearDown() override {
        engine_.reset();
        platform::SetCurrentRemoteConfig(nullptr);
        services_.reset();
        GameManagerHooks::Clear();
        LocalClock::SetStart(std::nullopt);
        StoreTest::TearDown();
    }

    // A new run of the app at `now`, stepped until the manager exists.
    void Launch(const DateTime& now) {
        // The old run ends completely before the new engine is made, so two engines never exist
        // side by side.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        LocalClock::SetStart(now);  // the local clock is the engine's
        RegisterGameContent(*engine_);
        engine_->LoadScene(0);
        engine_->StepFrames(2);
    }
    void Advance(double seconds) { engine_->AdvanceSeconds(seconds); }
    Engine& engine() { return *engine_; }
    // Taken fresh from the instance on each call, because a second Launch replaces the manager; a
    // pointer kept from the first run must not be used afterwards.
    GameManagerData* manager() { return GameManagerData::instance.get(); }
    int Scene() { return engine_->activeSceneIndex(); }

    platform::MemoryEventList events;
    platform::MemoryRemoteConfig remote;

private:
    std::unique_ptr<platform::LocalEventServices> services_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GameManagerTest, FirstRunOpensTheDressUpSceneBehindALongBar) {
    Launch(At(2025, 3, 5, 10));
    ASSERT_TRUE(manager());
    // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s timer.
    Advance(4.9);
    EXPECT_FALSE(manager()->isGameStarted);  // the start waits 5 s
    Advance(0.2);
    ASSERT_TRUE(manager()->isGameStarted);
    ASSERT_TRUE(manager()->objPopupLoading);
    EXPECT_TRUE(manager()->objPopupLoading->activeSelf());
    Advance(1.0);
    EXPECT_EQ(Scene(), 1);
    // This cleared flag is stored, so the next run opens another scene.
    EXPECT_FALSE(UserData::isFirstPlay);
    // 0.8 s delay + 3.1 s fill from the start; the bar is still up at 3.7 s and gone by 4.0 s.
    Advance(3.7 - 1.1);
    EXPECT_TRUE(manager()->objPopupLoading->activeSelf());
    Advance(0.4);
    EXPECT_FALSE(manager()->objPopupLoading->activeSelf());
    // rfind with position 0 only looks at the start of the text, so a result of 0 means that it
    // begins with the prefix. The tip itself is random and is not checked.
    EXPECT_EQ(manager()->tipText.rfind("提示: ", 0), 0u);
}

TEST_F(GameManagerTest, SecondRunOpensHomeBehindATwoSecondBar) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    EXPECT_NE(UserData::currentTutorial, 9);  // decided on the first screen
    Launch(At(2025, 3, 5, 12));
    Advance(5.05);
    ASSERT_TRUE(manager()->isGameStarted);
    Advance(1.0);
    EXPECT_EQ(Scene(), 2);
    // With the 0.05 s and the 1.0 s already spent after the start, this reaches 2.65 s, where the
    // bar is still up; the next step reaches 2.95 s, where it is gone.
    Advance(2.6 - 1.0);
    EXPECT_TRUE(manager()->objPopupLoading->activeSelf());
    Advance(0.3);
    EXPECT_FALSE(manager()->objPopupLoading->activeSelf());
    // The event list spans both runs. They fall on the same day, so the second adds no user_active
    // event.
    EXPECT_EQ(events.Count("analytics", "user_active"), 1);
}

TEST_F(GameManagerTest, LoadToSceneSwitchesWhenTheBarPassesTwoThirdsAndOnlyOnce) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    // Start-up has already used the loading bar, so the counter is compared with this value and
    // not with zero.
    const int before = manager()->loadingActionsRun();
    manager()->LoadToScene(3, 1.0f);
    // Delay 0.2 s, then 1 s of fill: 68 % is reached 0.88 s after the call.
    Advance(0.85);
    EXPECT_NE(Scene(), 3);
    EXPECT_EQ(manager()->loadingActionsRun(), before);
    Advance(0.1);
    EXPECT_EQ(Scene(), 3);
    EXPECT_EQ(manager()->loadingActionsRun(), before + 1);
    EXPECT_TRUE(manager()->objPopupLoading->activeSelf());  // the bar is not full yet
    Advance(1.0);
    // Filling the rest of the bar must not run the scene change again; it only closes the popup.
    EXPECT_EQ(manager()->loadingActionsRun(), before + 1);
    EXPECT_FALSE(manager()->objPopupLoading->activeSelf());
}

TEST_F(GameManagerTest, LoadingRunsOnUnscaledTime) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    // With a scale of 0 scaled time stands still, so a bar driven by it would never fill and the
    // scene would not change.
    Time::timeScale = 0;  // the social SDK's screen covers the game
    manager()->LoadToScene(3, 1.0f);
    Advance(1.5);
    // Put back before the check, as the scale is a global value and not part of this fixture.
    Time::timeScale = 1;
    EXPECT_EQ(Scene(), 3);
}

TEST_F(GameManagerTest, StartingTwiceCountsOneSession) {
    Launch(At(2025, 3, 5, 10));
    Advance(5.05);
    // The timer has already started the game at 5 s, so this call comes second and has to do
    // nothing.
    manager()->StartGame();  // the app-open ad's failure path, late
    Advance(3.0);
    EXPECT_EQ(UserData::userSession, 2);
    EXPECT_EQ(events.Count("analytics", "user_session"), 1);
    // Despite its name, this value grows: it holds the whole seconds played since the start. About
    // 3.05 s have passed here, and the range leaves room for where the ticks fall.
    EXPECT_GE(manager()->sessionStartTime, 2);
    EXPECT_LE(manager()->sessionStartTime, 3);
}

TEST_F(GameManagerTest, EarlyStartBeforeTheTimerAlsoStartsOnce) {
    Launch(At(2025, 3, 5, 10));
    Advance(1.0);
    // The game starts at 1 s by this call. The run then goes on to 7 s, past the moment when the
    // timer would have fired.
    manager()->StartGame();
    Advance(6.0);  // past the 5 s timer, which was cancelled
    EXPECT_EQ(events.Count("analytics", "user_session"), 1);
}

TEST_F(GameManagerTest, PauseBeforeTheDaysPlayTimeIsReadKeepsIt) {
    UserData::playtimeSecond = 900;
    // Both day strings already name 5 March, so this launch resets nothing and the 900 s must
    // survive.
    UserData::dateActive = std::string("202535");
    UserData::dateOnlineReward = std::string("202535");
    Launch(At(2025, 3, 5, 10));
    Advance(2.0);
    // At 2 s the game has not started and the manager has not read the stored play time. Saving
    // its own count now would overwrite the 900 s.
    engine().ApplicationPause(true);  // the start-up ad
    engine().ApplicationPause(false);
    EXPECT_EQ(UserData::playtimeSecond, 900);
    // Brings the run to 8.2 s: past the start at 5 s, with about three seconds of play to add.
    Advance(3.2 + 3.0);
    ASSERT_TRUE(manager()->playTimeRead());
    engine().ApplicationPause(true);
    // A pause writes the stored time from earlier runs plus the seconds of this one; leaving the
    // app does the same, as checked below.
    EXPECT_EQ(UserData::playtimeSecond, 900 + manager()->sessionStartTime);
    EXPECT_GT(manager()->sessionStartTime, 0);
    engine().ApplicationPause(false);
    Advance(2.0);
    engine().ApplicationQuit();
    EXPECT_EQ(UserData::playtimeSecond, manager()->GetPlayTime());
}

// The day strings of these two days are the same text; the player still gets a new day.
TEST_F(GameManagerTest, PlayerLastSeenOnFifteenthOfJanuaryGetsTheDailyResetOnFifthOfNovember) {
    remote.document = {{"config_values", R"({"daily_freeSpin":4})"}};
    Launch(At(2025, 1, 15, 10));
    Advance(7.0);
    EXPECT_EQ(UserData::userActiveDay, 1);
    UserData::questCountSpin = 2;
    UserData::claimedDailyQuestFullReward = true;
    // Emptied so that the 4 tickets expected later can only come from the second day's refill.
    UserData::spinTicket = 0;

    Launch(At(2025, 11, 5, 10));
    Advance(7.0);
    EXPECT_EQ(events.Count("analytics", "user_active"), 2);
    EXPECT_EQ(UserData::userActiveDay, 2);
    EXPECT_EQ(UserData::questCountSpin, 0);
    EXPECT_FALSE(UserData::claimedDailyQuestFullReward);
    EXPECT_EQ(UserData::spinTicket, 4) << "the free spins of the new day";
    EXPECT_EQ(store().GetString("keyDateActiveDate", ""), "2025-11-05");
}

TEST_F(GameManagerTest, ResetHourHoldsTheOnlineRewardUntilItIsReached) {
    // The hour comes from the tuning text in the remote document, not from a constant: a start at
    // 3 is too early, one at 6 is late enough.
    remote.document = {{"config_values", R"({"dailydeal_reset_time":5})"}};
    UserData::playtimeSecond = 300;
    Launch(At(2025, 3, 5, 3));
    Advance(6.5);
    EXPECT_EQ(UserData::playtimeSecond, 300);
    // The reward date is still empty, so the second run on the same day can do the reset.
    EXPECT_EQ(UserData::dateOnlineReward.get(), "");
    Launch(At(2025, 3, 5, 6));
    Advance(6.5);
    EXPECT_EQ(UserData::dateOnlineReward.get(), "202535");
    EXPECT_EQ(manager()->playtime, 0);
}

TEST_F(GameManagerTest, NewDayRefillsTheFreeSpinsFromTheTuning) {
    remote.document = {{"config_values", R"({"daily_freeSpin":4})"}};
    Launch(At(2025, 3, 5, 10));
    Advance(7.0);
    EXPECT_EQ(UserData::spinTicket, 4);
    // Spends the tickets: the evening run must leave them at 0, and the next morning's run must
    // bring back 4.
    UserData::spinTicket = 0;
    Launch(At(2025, 3, 5, 20));
    Advance(7.0);
    EXPECT_EQ(UserData::spinTicket, 0);  // same day: set once
    Launch(At(2025, 3, 6, 8));
    Advance(7.0);
    EXPECT_EQ(UserData::spinTicket, 4);
    EXPECT_EQ(events.Count("analytics", "user_active"), 2);
}

TEST_F(GameManagerTest, CoinsOfEveryRewardAreAddedAndTheOpenPopupShowsTheirSum) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    manager()->OnCoinReward(200);
    EXPECT_TRUE(manager()->objPopupCoinReward->activeSelf());
    EXPECT_EQ(manager()->txtCoinRewardValue->text, "200");
    // The popup is still open, so it shows 200 + 50. Once it is closed the shown sum starts
    // afresh, and the next reward reads 10 while the balance goes on to 260.
    manager()->OnCoinReward(50);  // a like reward half a second later
    EXPECT_EQ(UserData::coin, 250);
    EXPECT_EQ(manager()->txtCoinRewardValue->text, "250");
    manager()->objPopupCoinReward->SetActive(false);
    manager()->OnCoinReward(10);
    EXPECT_EQ(manager()->txtCoinRewardValue->text, "10");
    EXPECT_EQ(UserData::coin, 260);
}

TEST_F(GameManagerTest, TryingAWonItemDressesANewDollAndOpensTheDressUpScene) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    // Tab 11, item 3: the item to try, which lets the popup offer its button. The call with
    // nullopt at the end has no such item and hides it.
    manager()->ShowPopupReceiveItem("dress_3", ItemInfo(11, 3));
    EXPECT_TRUE(manager()->objPopupReceiveItem->activeSelf());
    EXPECT_TRUE(manager()->objButtonTryItem->activeSelf());
    // The photo editor's photo is saved on the way out.
    GameObject* editor = GameObject::Create("DecoreScene");
    auto* scene = editor->AddComponent<DecoreSceneController>();
    scene->decoreView = GameObject::Create("decoreView", editor);
    // Cleared first, so finding it set afterwards proves that the tap saved the photo.
    UserData::hasNewImageData = false;
    manager()->OnTryItemTapped();
    EXPECT_EQ(manager()->selectedCharacterItemTab, 11);
    ASSERT_TRUE(manager()->selectedCharacter());
    // The doll made for trying has the id -1 and not one counted up from the store.
    EXPECT_EQ(manager()->selectedCharacter()->characterId, -1);
    EXPECT_EQ(manager()->selectedCharacter()->listSelectedItemId[11], 3);
    EXPECT_TRUE(UserData::hasNewImageData);
    EXPECT_FALSE(UserData::userDecoreImageData.get().empty());
    Advance(1.5);
    EXPECT_EQ(Scene(), 1);

    manager()->ShowPopupReceiveItem("coin", std::nullopt);
    EXPECT_FALSE(manager()->objButtonTryItem->activeSelf());
}

TEST_F(GameManagerTest, UnlockingAnItemFillsTheManagersRecord) {
    Launch(At(2025, 3, 5, 10));
    Advance(8);
    // Goes through UserData and not the manager, so the test covers the link from there to the
    // manager's record.
    UserData::SetCharacterItemUnlock(11, 4, true, true);
    manager()->SaveItemsData();
    EXPECT_EQ(manager()->userItem().listUnlockedItems[11].listItemsInfo, (std::vector<ItemInfo>{{11, 4}}));
    // Looks for one fragment of the stored text, which leaves the rest of the record free to
    // change.
    EXPECT_NE(UserData::userItemData.get().find(R"({"decoreId":11,"itemId":4})"), std::string::npos);
}

TEST_F(GameManagerTest, BannerBackgroundFollowsTheRemotePosition) {
    remote.document = {{"is_banner_bottom", "1"}};
    Launch(At(2025, 3, 5, 10));
    Advance(5.1);
    EXPECT_TRUE(manager()->isBannerBottom);
    EXPECT_EQ(manager()->GetCurrentBannerBackground(), manager()->objBannerBottom.get());
    EXPECT_FALSE(manager()->objBannerTop->activeSelf());
    manager()->scaleFactor = 0.5f;
    manager()->RefreshHeightBannerBG(50);
    // (50 + 4) * 2 / 0.5 = 216: the banner height plus 4, doubled, then divided by the canvas
    // scale. A smaller scale gives a taller background.
    EXPECT_FLOAT_EQ(manager()->objBannerBottom->transform()->size().y, (50 + 4) * 2 / 0.5f);
}

TEST(GameManagerTips, RandomLineWithThePrefix) {
    // A fixed seed makes the draws, and so the result, the same on each run.
    Random::InitState(5);
    for (int i = 0; i < 50; ++i) {
        const std::string tip = GameManagerData::RandomTip("第一条\n第二条");
        EXPECT_TRUE(tip == "提示: 第一条" || tip == "提示: 第二条") << tip;
    }
    bool sawEmpty = false;
    // The text splits into two lines, so a right draw misses the empty one 200 times in a row with
    // practically no chance.
    for (int i = 0; i < 200 && !sawEmpty; ++i) sawEmpty = GameManagerData::RandomTip("一\n") == "提示: ";
    EXPECT_TRUE(sawEmpty);  // a trailing line feed leaves an empty last line that may be drawn
    EXPECT_EQ(GameManagerData::RandomTip(""), "提示: ");
    // Only the prefix is checked, because the drawn line may be the text or the empty one after
    // the line feed.
    EXPECT_EQ(GameManagerData::RandomTip("only\r\n").rfind("提示: ", 0), 0u);
}

}  // namespace
