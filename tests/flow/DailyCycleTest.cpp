/*
 * Runs DailyCycle::Check at set local times and compares the stored player values and the recorded
 * events with what a start at that moment should leave behind. The fixture installs a recorder for
 * the analytics, social and attribution services, so a test can count events per service. A call
 * can do three things: reset the day's quests, reset the online reward once the given hour is
 * reached, and count a session. The first two depend on dates kept in the store, so several tests
 * call Check more than once and rely on what the earlier call wrote. CampaignDayTest skips the
 * date check and calls ResetDaily directly.
 */
#include <gtest/gtest.h>

#include "flow/DailyCycle.h"
#include "core/DollUtilities.h"
#include "platform/analytics.h"
#include "services/FirebaseEventController.h"
#include "../core/StoreFixture.h"

namespace {

// Only year to hour are set; the other fields keep DateTime's defaults, so these tests work in
// whole hours.
DateTime At(int y, int m, int d, int hh) {
    DateTime t;
    t.Year = y, t.Month = m, t.Day = d, t.Hour = hh;
    return t;
}

class DailyCycleTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        services_ = std::make_unique<platform::LocalEventServices>(events);
    }
    void TearDown() override {
        services_.reset();
        StoreTest::TearDown();
    }
    // Gives the first parameter of the oldest user_active event, even when later ones exist, and
    // -1 when none was recorded. The parameter must be stored as int64_t, or std::get throws.
    int UserActiveDayParam() {
        for (const auto& e : events.Events())
            if (e.name == "user_active") return static_cast<int>(std::get<int64_t>(e.params.at(0).value));
        return -1;
    }
    platform::MemoryEventList events;
    FirebaseEventController logger;

private:
    // Declared after events, so it is destroyed before the list it was built on; TearDown already
    // drops it before the base fixture closes.
    std::unique_ptr<platform::LocalEventServices> services_;
};

TEST_F(DailyCycleTest, FirstStartResetsTheDayAndCountsTheSession) {
    UserData::questCountSpin = 2;
    UserData::SetQuestCompleted(DailyTaskType::spin, true);
    UserData::claimedDailyQuestFullReward = true;
    // Hour 10 is past the reset hour 7, so this one call is expected to do both resets.
    const auto outcome = DailyCycle::Check(At(2025, 3, 5, 10), 7, &logger);
    EXPECT_TRUE(outcome.dailyReset);
    EXPECT_TRUE(outcome.onlineRewardReset);
    EXPECT_EQ(UserData::questCountSpin, 0);
    EXPECT_FALSE(UserData::IsQuestCompleted(DailyTaskType::spin));
    EXPECT_FALSE(UserData::claimedDailyQuestFullReward);
    // Year, month and day are joined without padding: 2025, 3 and 5 give 202535.
    EXPECT_EQ(UserData::dateActive.get(), "202535");
    EXPECT_EQ(UserData::userActiveDay, 1);
    // The event carries the count from before the increase: it reports 0 while the store already
    // holds 1.
    EXPECT_EQ(UserActiveDayParam(), 0);
    // The session number also moves on during the call: the campaign event is named after the old
    // value 1, while user_session reports the new value 2.
    EXPECT_EQ(UserData::userSession, 2);
    EXPECT_EQ(events.Count("social", "campaign_session_1"), 1);
    EXPECT_EQ(events.Count("attribution", "campaign_session_1"), 1);
    EXPECT_EQ(events.Count("analytics", "campaign_session_1"), 0);
    ASSERT_EQ(events.Count("analytics", "user_session"), 1);
    // Also fixes the order, since user_session has to be the last event recorded. The int64_t
    // matters because the parameter value is a variant and the alternatives must match.
    EXPECT_EQ(events.Events().back().params, (platform::EventParams{{"session", int64_t{2}}}));
    // The first day of play is no campaign day.
    EXPECT_EQ(events.Count("analytics", "campaign_day0"), 0);
}

TEST_F(DailyCycleTest, SameDayRunsTheResetOnce) {
    DailyCycle::Check(At(2025, 3, 5, 10), 7, &logger);
    // A marker set between the two calls: a second reset on the same day would put it back to 0.
    UserData::questCountHair = 1;
    const auto again = DailyCycle::Check(At(2025, 3, 5, 18), 7, &logger);
    EXPECT_FALSE(again.dailyReset);
    EXPECT_EQ(UserData::questCountHair, 1);
    EXPECT_EQ(events.Count("analytics", "user_active"), 1);
    EXPECT_EQ(UserData::userActiveDay, 1);
    const auto next = DailyCycle::Check(At(2025, 3, 6, 9), 7, &logger);
    EXPECT_TRUE(next.dailyReset);
    EXPECT_EQ(events.Count("analytics", "user_active"), 2);
}

// Without padding, 2025 + 1 + 15 and 2025 + 11 + 5 both read 2025115, so the day string can't tell
// these dates apart. The separate dashed date can.
TEST_F(DailyCycleTest, FifteenthOfJanuaryAndFifthOfNovemberAreTwoDays) {
    DailyCycle::Check(At(2025, 1, 15, 10), 7, &logger);
    EXPECT_EQ(UserData::dateActive.get(), "2025115");
    EXPECT_EQ(UserData::dateActiveDate.get(), "2025-01-15");
    EXPECT_EQ(UserData::dateOnlineRewardDate.get(), "2025-01-15");
    UserData::questCountHair = 1;
    UserData::playtimeSecond = 400;

    // The day string equals the stored one here, so only the dashed date can trigger the two
    // resets.
    const auto back = DailyCycle::Check(At(2025, 11, 5, 10), 7, &logger);
    EXPECT_TRUE(back.dailyReset);
    EXPECT_TRUE(back.onlineRewardReset);
    EXPECT_EQ(UserData::questCountHair, 0);
    EXPECT_EQ(UserData::playtimeSecond, 0);
    EXPECT_EQ(UserData::userActiveDay, 2);
    EXPECT_EQ(UserData::dateActive.get(), "2025115") << "the day string is the same text as before";
    EXPECT_EQ(UserData::dateActiveDate.get(), "2025-11-05");
    EXPECT_EQ(UserData::dateOnlineRewardDate.get(), "2025-11-05");
}

TEST_F(DailyCycleTest, StoreFromBeforeDatesKeepsTheOldRuleUntilItsNextReset) {
    // An older version stored only the day string of 15 January.
    UserData::dateActive = std::string("2025115");
    // The dashed dates are left unset, so Check has nothing but the day strings to compare.
    UserData::dateOnlineReward = std::string("2025115");
    UserData::userActiveDay = 4;
    const auto colliding = DailyCycle::Check(At(2025, 11, 5, 10), 7, &logger);
    EXPECT_FALSE(colliding.dailyReset) << "nothing tells the two days apart in such a store";
    // The dashed date is written by a reset only; a call that finds the same day does not add it.
    EXPECT_FALSE(UserData::dateActiveDate.exists());

    // 6 November gives 2025116, which differs from the stored 2025115. The reset runs and stores
    // the dashed date, so later calls can compare real dates.
    const auto next = DailyCycle::Check(At(2025, 11, 6, 10), 7, &logger);
    EXPECT_TRUE(next.dailyReset);
    EXPECT_EQ(UserData::userActiveDay, 5);
    EXPECT_EQ(UserData::dateActive.get(), "2025116");
    EXPECT_EQ(UserData::dateActiveDate.get(), "2025-11-06");
    EXPECT_FALSE(DailyCycle::Check(At(2025, 11, 6, 20), 7, &logger).dailyReset);
}

// Eight starts take the stored number from 1 up to 6, where it stays. Campaign events go out for
// the old values 1 to 5, once each, while user_session is still sent for all eight starts.
TEST_F(DailyCycleTest, SessionsStopAtSix) {
    for (int start = 1; start <= 8; ++start) DailyCycle::Check(At(2025, 3, 5, 10), 7, &logger);
    EXPECT_EQ(UserData::userSession, 6);
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(events.Count("social", "campaign_session_" + std::to_string(s)), 1) << s;
    EXPECT_EQ(events.Count("social", "campaign_session_6"), 0);
    EXPECT_EQ(events.Count("analytics", "user_session"), 8);
}

TEST_F(DailyCycleTest, OnlineRewardWaitsForTheResetHour) {
    UserData::playtimeSecond = 500;
    store().SetInt("onlinecellreward30", 1);
    // Hour 3 lies before the reset hour 5. The reward date has to stay empty, or the later call on
    // the same day would take the reward as already reset.
    auto early = DailyCycle::Check(At(2025, 3, 5, 3), 5, &logger);
    EXPECT_FALSE(early.onlineRewardReset);
    EXPECT_EQ(UserData::playtimeSecond, 500);
    EXPECT_EQ(store().GetInt("onlinecellreward30", -1), 1);
    EXPECT_EQ(UserData::dateOnlineReward.get(), "");

    // The hour itself counts as reached: 5 with a reset hour of 5 resets.
    auto later = DailyCycle::Check(At(2025, 3, 5, 5), 5, &logger);
    EXPECT_TRUE(later.onlineRewardReset);
    EXPECT_EQ(UserData::playtimeSecond, 0);
    for (int id : {5, 10, 30, 60, 90, 120})
        EXPECT_EQ(store().GetInt("onlinecellreward" + std::to_string(id), -1), 0) << id;
    EXPECT_EQ(UserData::dateOnlineReward.get(), "202535");
}

// storedDay is the active-day count before the reset, the number that goes into the event name;
// campaign tells whether that day is a milestone.
struct DayCase {
    int storedDay;
    bool campaign;
};
class CampaignDayTest : public DailyCycleTest, public ::testing::WithParamInterface<DayCase> {};
TEST_P(CampaignDayTest, MilestoneDaysGoToAllThreeServices) {
    UserData::userActiveDay = GetParam().storedDay;
    // Called without Check, so no stored date decides whether the reset runs and each row needs
    // only its day count.
    DailyCycle::ResetDaily(&logger);
    EXPECT_EQ(UserActiveDayParam(), GetParam().storedDay);
    EXPECT_EQ(UserData::userActiveDay, GetParam().storedDay + 1);
    const std::string name = "campaign_day" + std::to_string(GetParam().storedDay);
    for (const char* service : {"analytics", "social", "attribution"})
        EXPECT_EQ(events.Count(service, name), GetParam().campaign ? 1 : 0) << service;
}
// Days 1, 7, 14, 21 and 28 are milestones. Their neighbours 0, 2 and 8 are not, and 35 shows that
// the weekly steps end after 28.
INSTANTIATE_TEST_SUITE_P(Table, CampaignDayTest,
                         ::testing::Values(DayCase{0, false}, DayCase{1, true}, DayCase{2, false}, DayCase{7, true},
                                           DayCase{8, false}, DayCase{14, true}, DayCase{21, true},
                                           DayCase{28, true}, DayCase{35, false}));

}  // namespace
