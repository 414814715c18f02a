#pragma once
// The records that remote configuration tunes: ad pacing (RemoteConfigData), the economy
// ("config_values", DollConfigValues) and the community ladder ("community_reward").
#include <string>
#include <vector>

// Ad pacing, in seconds of the frame clock.
struct RemoteConfigData {
    int interTimestep = 20;
    int interVideoTimestep = 20;
    int interOpenAppAdTimestep = 20;
    int interFirstShowSecond = 20;
    int interFirstShowLevel = 3;
    int rateFirstShowLevel = 2;
    bool bannerEnable = true;
};

// Weights of the four rarity tiers (common, rare, epic, legendary) of one daily deal slot.
struct DailyDealPercent {
    std::vector<float> item_percent{40, 35, 20, 5};
};

struct DollConfigValues {
    int rewarded_inter_percent = 0;
    int quest_coinReward = 200;
    int daily_freeWish = 2;
    int daily_freeSpin = 1;
    int wish_price = 500;
    int spin_price = 500;
    int random_gift_timestep = 45;
    int random_gift_move_duration = 15;
    int random_gift_coin_reward = 200;
    int popup_moreCoin_reward = 200;
    // The eight wheel sectors, in sector order.
    std::vector<float> spin_percent{5, 30, 9, 40, 5, 5, 5, 1};
    std::vector<DailyDealPercent> dailydeal_percents = std::vector<DailyDealPercent>(6);
    std::vector<int> dailydeal_coin_prices{350, 750, 1500, 3500};
    int dailydeal_reset_time = 7;
    int open_app_ad_timestep = 20;
};

struct CommunityRewardData {
    std::vector<int> listPageLikes{10000, 15000, 20000, 25000, 30000, 40000, 50000};
    std::vector<int> listGroupMembers{6000, 9000, 12000, 15000, 18000, 24000, 30000};
    std::vector<int> listCoinRewards{1000, 1500, 2000, 2500, 3000, 4000, 5000};
};

// Reading the remote texts. A member that is absent keeps the default; the text is refused whole
// (false, `why` says what was wrong, `out` untouched) when it is not a JSON object, a member has
// the wrong type or an integer beyond 32 bits, or an array does not fit the fixed positions the
// game reads it by:
//   spin_percent: exactly 8 finite, non-negative weights with a positive sum;
//   dailydeal_percents: 1 to 6 entries, each item_percent exactly 4 such weights;
//   dailydeal_coin_prices: exactly 4 non-negative prices;
//   the three community arrays: one equal, non-zero length.
bool ReadDollConfigValues(const std::string& text, DollConfigValues& out, std::string* why = nullptr);
bool ReadCommunityRewardData(const std::string& text, CommunityRewardData& out, std::string* why = nullptr);
