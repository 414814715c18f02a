#pragma once
// The once-a-day check of a game start: the daily reset (quests, free spins, active-day count), the
// online-reward reset after the configured hour and the session counter, with their events.
#include <string>

#include "engine/Time.h"

class FirebaseEventController;

struct DailyCycle {
    struct Outcome {
        bool dailyReset = false;        // a new day: the caller schedules the free-spin refill
        bool onlineRewardReset = false;
    };

    // Steps 1 to 5 of the daily check at `now`: the daily reset on a new day, the online reward
    // once the local hour has reached `resetHour`, and the session step. `logger` may be null (no
    // analytics then); social and attribution are sent through their senders.
    static Outcome Check(const DateTime& now, int resetHour, FirebaseEventController* logger);
    // Quest state and the active-day count with its events; not the free-spin refill.
    static void ResetDaily(FirebaseEventController* logger);
    static void ResetOnlineReward();
    // Active days whose count is a campaign milestone: 1, 7, 14, 21, 28.
    static bool IsCampaignDay(int day);
    static constexpr int ONLINE_REWARD_CELL_IDS[] = {5, 10, 30, 60, 90, 120};
};
