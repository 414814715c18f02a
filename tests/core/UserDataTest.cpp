/*
 * Checks player settings and progress from both ends: a test writes through UserData and reads the
 * raw key from the memory store, or plants a raw value and reads it through UserData. Side effects
 * are caught by callbacks in UserDataHooks and by a RecordingListener that ListeningEngine
 * registers for as long as it lives. Listener tests also choose the loaded scene, because the dot
 * refresh depends on it. Key texts and stored numbers are pinned here, since data saved under one
 * spelling is not found under another.
 */
#include <gtest/gtest.h>

#include "core/ServiceData.h"
#include "core/UserData.h"
#include "core/UserDataListener.h"
#include "engine/Engine.h"
#include "StoreFixture.h"

using UserDataTest = StoreTest;

TEST_F(UserDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(UserData::coin, 0);
    EXPECT_TRUE(UserData::soundOn);
    EXPECT_TRUE(UserData::musicOn);
    EXPECT_TRUE(UserData::isFirstPlay);
    EXPECT_EQ(UserData::spinTicket, 2);
    EXPECT_EQ(UserData::randomFreeCount, 3);
    EXPECT_EQ(UserData::userSession, 1);
    EXPECT_EQ(UserData::selectedCharacterId, 1);
    EXPECT_EQ(UserData::currentCharacterIdCount, 1);
    EXPECT_EQ(UserData::currentPhotoCount, 10);
    EXPECT_EQ(UserData::currentTutorial, 9);
    EXPECT_EQ(UserData::selectedLanguageIndex, -1);
    EXPECT_EQ(UserData::tutorialStep, 1);
    EXPECT_EQ(UserData::userData.get(), "");
    EXPECT_FALSE(UserData::photoAccepted.exists());
    EXPECT_FALSE(ServiceData::playedGame);
    EXPECT_EQ(ServiceData::videoCount, 0);
    // Reading never writes.
    EXPECT_FALSE(store().HasKey("keyCoin"));
}

TEST_F(UserDataTest, BooleansAreStoredAsOneAndZeroAndOnlyOneIsTrue) {
    UserData::isFirstPlay = false;
    // The fallback -7 is neither 0 nor 1, so a key that was never written fails the check instead
    // of passing for false.
    EXPECT_EQ(store().GetInt("keyIsFirstPlay", -7), 0);
    UserData::hasNewImageData = true;
    EXPECT_EQ(store().GetInt("keyHasNewImageData", -7), 1);
    // Sound defaults to true, so reading false here proves that the stored 2 was used and not the
    // default.
    store().SetInt("keySound", 2);
    EXPECT_FALSE(UserData::soundOn);
    store().SetString("keyMusic", "1");  // a boolean is never a text: the default stands
    EXPECT_TRUE(UserData::musicOn);
}

TEST_F(UserDataTest, CoinWriteRefreshesTheCoinLabelAfterStoring) {
    int seen = -1;
    // Reads the store from inside the callback: a refresh that ran before the write would see -1,
    // not 250.
    UserDataHooks::refreshCoinView = [&] { seen = store().GetInt("keyCoin", -1); };
    UserData::coin = UserData::coin + 250;
    EXPECT_EQ(seen, 250);
    UserData::coin += 50;
    EXPECT_EQ(UserData::coin, 300);
}

TEST_F(UserDataTest, CoinsSaturateInsteadOfWrapping) {
    // This is 47 below the largest int, so only 47 of the next 1000 coins fit and the sum stops at
    // 2147483647.
    UserData::coin = 2147483600;
    UserData::coin += 1000;
    EXPECT_EQ(UserData::coin, 2147483647);
}

// Records what the writes tell the screens, as the sound player and the category bar hear it.
struct RecordingListener : IUserDataListener {
    std::function<void(bool)> onSound;
    int dotRefresh = 0;
    std::vector<std::pair<int, int>> appended;
    void SettingSound(bool on) override {
        // Calling an empty std::function throws, and tests that don't care about sound leave
        // onSound unset.
        if (onSound) onSound(on);
    }
    void RefreshCategoryNewItemDots() override { ++dotRefresh; }
    void AddUnlockedItemData(int d, int i) override { appended.emplace_back(d, i); }
};

// An engine with scene `scene` loaded and the listener registered on it.
struct ListeningEngine {
    Engine engine;
    RecordingListener listener;
    explicit ListeningEngine(int scene) {
        // Scenes 0 to 3 do nothing when built; the tests need only their numbers.
        for (int i = 0; i < 4; ++i) engine.RegisterScene(i, [] {});
        Load(scene);
        UserDataListeners::Add(&listener);
    }
    // The registration outlives this object unless undone, and the fixture does not clear
    // listeners, so a later write could call a destroyed one.
    ~ListeningEngine() { UserDataListeners::Remove(&listener); }
    void Load(int scene) {
        engine.LoadScene(scene);
        // One frame runs after each load request, so a test's writes come after that frame.
        engine.Step(1.0 / 60);
    }
};

TEST_F(UserDataTest, SoundSettingReachesThePlayerBeforeItIsStored) {
    // Both flags start at the opposite of what is expected, so a listener that is never called
    // fails the test.
    bool storedWhenApplied = true;
    bool applied = true;
    ListeningEngine w(1);
    w.listener.onSound = [&](bool on) {
        applied = on;
        storedWhenApplied = store().HasKey("keySound");
    };
    UserData::soundOn = false;
    EXPECT_FALSE(applied);
    EXPECT_FALSE(storedWhenApplied);
    EXPECT_FALSE(UserData::soundOn);
}

TEST_F(UserDataTest, SpinTicketWriteRefreshesTheSpinBadge) {
    int refreshed = 0;
    UserDataHooks::refreshSpinBadge = [&] { ++refreshed; };
    UserData::spinTicket = 1;
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(UserData::spinTicket, 1);
}

struct QuestCase {
    // Points at the static counter itself, so a single test body can serve each quest.
    const QuestCountPref* counter;
    int before;
    int written;
    int expectStored;
    bool expectBadge;
};

class QuestCounterTest : public StoreTest, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(QuestCounterTest, CounterNeverPassesItsTarget) {
    const auto& c = GetParam();
    // Seeds the store directly, past the counter's own write, so that the badge hook can only fire
    // for the write under test.
    store().SetInt(c.counter->key(), c.before);
    int badge = 0;
    UserDataHooks::enableQuestBadge = [&] { ++badge; };
    *c.counter = c.written;
    EXPECT_EQ(store().GetInt(c.counter->key(), -99), c.expectStored);
    EXPECT_EQ(badge, c.expectBadge ? 1 : 0);
}

// The targets shown are 1 for hair and 3 for spin and ads. Writing 4 over 3 stores 3 with no
// badge, as the target was already met; writing 3 over 2, or straight over 0, reaches it and
// lights the badge. Lowering hair from 1 to 0 is allowed and stays silent.
INSTANTIATE_TEST_SUITE_P(Caps, QuestCounterTest,
                         ::testing::Values(QuestCase{&UserData::questCountHair, 1, 2, 1, false},
                                           QuestCase{&UserData::questCountHair, 0, 1, 1, true},
                                           QuestCase{&UserData::questCountHair, 1, 0, 0, false},
                                           QuestCase{&UserData::questCountSpin, 3, 4, 3, false},
                                           QuestCase{&UserData::questCountSpin, 2, 3, 3, true},
                                           QuestCase{&UserData::questCountSpin, 1, 2, 2, false},
                                           QuestCase{&UserData::questCountAds, 0, 3, 3, true}));

TEST_F(UserDataTest, QuestCounterAddsUpToTheTargetOnly) {
    // Stored values run 1, 2, 3, 3, 3.
    for (int i = 0; i < 5; ++i) UserData::questCountAds += 1;
    EXPECT_EQ(UserData::questCountAds, 3);
    // ASSERT ends the test here on null, before the next line dereferences the pointer.
    ASSERT_NE(UserData::QuestCount(DailyTaskType::ads), nullptr);
    EXPECT_EQ(UserData::QuestCount(DailyTaskType::ads)->key(), std::string("keyQuestCountAds"));
    // A task value with no counter gives null, so callers have to check before use.
    EXPECT_EQ(UserData::QuestCount(static_cast<DailyTaskType>(11)), nullptr);
}

TEST_F(UserDataTest, DressUpUnlockWithNewStateMarksTheItemAndItsCategory) {
    ListeningEngine w(1);
    // References, not copies, so they follow what the listener records after this point.
    const auto& appended = w.listener.appended;
    const int& dotRefresh = w.listener.dotRefresh;

    UserData::SetCharacterItemUnlock(11, 4, true, true);
    EXPECT_EQ(UserData::GetStringKeyDataCharacterItem(11, 4), "11keyCharacterItemUnlock4");
    // An unlocked item is stored as 2 while it is new and as 1 when it is not; the decoration test
    // below shows the 1.
    EXPECT_EQ(store().GetInt("11keyCharacterItemUnlock4", -1), 2);
    EXPECT_TRUE(UserData::IsCharacterItemUnlock(11, 4));
    // The category gets a mark of its own, with the category id at the end of the key.
    EXPECT_EQ(store().GetInt("keyCharacterDecoreHasNewItem11", -1), 1);
    EXPECT_EQ(dotRefresh, 1);

    w.Load(2);  // the dress-up bar is not there: no refresh
    UserData::SetCharacterItemUnlock(3, 1, true, true);
    EXPECT_EQ(dotRefresh, 1);

    UserData::SetCharacterItemUnlock(3, 1, false, false);
    EXPECT_FALSE(UserData::IsCharacterItemUnlock(3, 1));
    // Every call appends to the unlocked-item record, lock included.
    EXPECT_EQ(appended, (std::vector<std::pair<int, int>>{{11, 4}, {3, 1}, {3, 1}}));
}

TEST_F(UserDataTest, DecorationUnlockUsesItsOwnKeysAndLeavesTheItemRecordAlone) {
    // Scene 2 is where decoration unlocks refresh the dots, while the dress-up test above gets its
    // refresh in scene 1.
    ListeningEngine w(2);
    const int& dotRefresh = w.listener.dotRefresh;
    UserData::SetImageItemUnlock(3, 7, true, false);
    EXPECT_EQ(store().GetInt("3keyImageItemUnlock7", -1), 1);
    EXPECT_FALSE(UserData::IsImageDecoreHasNewItem(3));
    UserData::SetImageItemUnlock(1, 2, true, true);
    EXPECT_EQ(store().GetInt("1keyImageItemUnlock2", -1), 2);
    EXPECT_TRUE(UserData::IsImageDecoreHasNewItem(1));
    // Two unlocks but one refresh: the first was not flagged as new.
    EXPECT_EQ(dotRefresh, 1);
    EXPECT_TRUE(w.listener.appended.empty());
}

TEST_F(UserDataTest, QuestCompletedKeyUsesTheTaskName) {
    // The key is the prefix joined to the task's name with no separator, so renaming a task would
    // orphan its saved progress.
    EXPECT_EQ(UserData::GetStringKeyDataQuestCompleted(DailyTaskType::addDoll), "keyQuestCompletedaddDoll");
    UserData::SetQuestCompleted(DailyTaskType::dailyDeal, true);
    EXPECT_EQ(store().GetInt("keyQuestCompleteddailyDeal", -1), 1);
    EXPECT_TRUE(UserData::IsQuestCompleted(DailyTaskType::dailyDeal));
    EXPECT_FALSE(UserData::IsQuestCompleted(DailyTaskType::login));
}

TEST_F(UserDataTest, PremiumMarkCountsByExistenceOnly) {
    EXPECT_FALSE(UserData::IsPremiumUnlocked(7));
    // Even a stored 0 counts as unlocked, because the key's presence is the mark; writing 0 does
    // not lock the doll again.
    store().SetInt("keyDataUnlockedPremiumCharacter7", 0);
    EXPECT_TRUE(UserData::IsPremiumUnlocked(7));
    UserData::SetPremiumUnlocked(8);
    EXPECT_EQ(store().GetInt("keyDataUnlockedPremiumCharacter8", -1), 1);
}

TEST_F(UserDataTest, WardrobeAdCountStartsAtOne) {
    // The return value is the count after the increase, so the first ad gives 1.
    EXPECT_EQ(UserData::IncreaseAdCountWardrobe(42), 1);
    EXPECT_EQ(UserData::IncreaseAdCountWardrobe(42), 2);
    EXPECT_EQ(UserData::GetAdCountWardrobeCell(42), 2);
    EXPECT_EQ(store().GetInt("keyAdCountWardrobe42", -1), 2);
}

TEST_F(UserDataTest, GrantedPremiumDollStaysUnlockedWhenTheRequiredCountRises) {
    int badge = 0;
    UserDataHooks::refreshWardrobeBadge = [&] { ++badge; };
    RemoteConfigTargets::COUNT_AD_UNLOCK = 2;
    UserData::UnlockPremiumCharacter(5);
    // The grant raises the ad count to the target of that moment, 2.
    EXPECT_EQ(UserData::GetAdCountWardrobeCell(5), 2);
    EXPECT_TRUE(UserData::isGotNewSkin);
    EXPECT_EQ(badge, 1);
    RemoteConfigTargets::COUNT_AD_UNLOCK = 4;
    // After the target rises to 4, the count of 2 alone would read as locked; the separate premium
    // mark keeps the doll open.
    EXPECT_LT(UserData::GetAdCountWardrobeCell(5), RemoteConfigTargets::COUNT_AD_UNLOCK);
    EXPECT_TRUE(UserData::IsPremiumUnlocked(5));
}

TEST_F(UserDataTest, BackgroundRecordDefaultIsTheConfiguredText) {
    EXPECT_EQ(UserData::userBackgroundData.get(), "");
    // The default is looked up at each read, so setting it after the first read still takes effect
    // until a value is stored.
    UserDataHooks::backgroundDecoreDefault = R"({"listBackgroundDatas":[]})";
    EXPECT_EQ(UserData::userBackgroundData.get(), R"({"listBackgroundDatas":[]})");
    UserData::userBackgroundData = std::string("x");
    EXPECT_EQ(UserData::userBackgroundData.get(), "x");
}
