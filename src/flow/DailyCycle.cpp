/*
 * Decides what a game start resets. Check compares two separately stored days with the current
 * one, runs the daily and the online-reward resets independently, then steps the session counter
 * and reports which resets took place.
 */
#include "flow/DailyCycle.h"

#include "core/DollUtilities.h"
#include "core/UserData.h"
#include "platform/preferences.h"
#include "services/AttributionSender.h"
#include "services/FacebookController.h"
#include "services/FirebaseEventController.h"

// Zero also divides by 7, so the lower bound keeps it out.
bool DailyCycle::IsCampaignDay(int day) { return day == 1 || (day >= 2 && day <= 28 && day % 7 == 0); }

void DailyCycle::ResetDaily(FirebaseEventController* logger) {
    UserData::claimedDailyQuestFullReward = false;
    for (int t = 0; t < DAILY_TASK_TYPE_COUNT; ++t) {
        const auto type = static_cast<DailyTaskType>(t);
        // A task type may have no counter, yet its completed flag is still cleared.
        if (const QuestCountPref* counter = UserData::QuestCount(type)) *counter = 0;
        UserData::SetQuestCompleted(type, false);
    }
    // The events carry the day number as stored before the step: with 7 stored, day 7 and
    // campaign_day7 are sent and 8 is kept for the next new day.
    const int d = UserData::userActiveDay;
    if (logger) logger->LogEvent("user_active", "day", d);
    UserData::userActiveDay = d + 1;
    if (IsCampaignDay(d)) {
        const std::string name = "campaign_day" + std::to_string(d);
        if (logger) logger->LogEvent(name);
        FacebookController::LogEvent(name);
        AttributionSender::SendEvent(name);
    }
}

void DailyCycle::ResetOnlineReward() {
    auto* store = platform::CurrentPreferences();
    if (!store) return;
    for (int id : ONLINE_REWARD_CELL_IDS) store->SetInt("onlinecellreward" + std::to_string(id), 0);
}

DailyCycle::Outcome DailyCycle::Check(const DateTime& now, int resetHour, FirebaseEventController* logger) {
    Outcome outcome;
    using K = DataKeyname;
    if (!DollUtilities::IsStoredDayToday(K::KEY_DATE_ACTIVE, K::KEY_DATE_ACTIVE_DATE, now)) {
        ResetDaily(logger);
        // Stored after the reset, so a later check on the same day skips it.
        DollUtilities::StoreDay(K::KEY_DATE_ACTIVE, K::KEY_DATE_ACTIVE_DATE, now);
        outcome.dailyReset = true;
    }
    // Before the hour the stored day stays old, so a later check can still reset: with hour 8, a
    // check at 7 does nothing and one at 9 does.
    if (!DollUtilities::IsStoredDayToday(K::KEY_DATE_ONLINE_REWARD, K::KEY_DATE_ONLINE_REWARD_DATE, now) &&
        now.Hour >= resetHour) {
        UserData::playtimeSecond = 0;
        ResetOnlineReward();
        DollUtilities::StoreDay(K::KEY_DATE_ONLINE_REWARD, K::KEY_DATE_ONLINE_REWARD_DATE, now);
        outcome.onlineRewardReset = true;
    }
    const int s = UserData::userSession;
    // Counting stops once the stored value is 6. Every call to Check takes a step, so a repeated
    // call counts as another session.
    if (s <= 5) {
        const std::string name = "campaign_session_" + std::to_string(s);
        FacebookController::LogEvent(name);
        AttributionSender::SendEvent(name);
        UserData::userSession = s + 1;
    }
    if (logger) logger->LogEvent("user_session", "session", static_cast<int>(UserData::userSession));
    return outcome;
}
