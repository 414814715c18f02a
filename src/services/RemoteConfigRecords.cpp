/*
 * Turns two remote JSON texts into the economy record and the community record, each accepted
 * whole or refused whole. Both readers fill a fresh local record that begins with the struct's
 * defaults, let the members present in the text overwrite them, then check the shapes the game
 * indexes by fixed position. Only the last step moves the local record into the caller's, so a
 * refusal at any point leaves the caller's earlier values in place.
 */
#include "services/RemoteConfigRecords.h"

#include <cmath>

#include "core/JsonRead.h"
#include "platform/json.h"

using platform::Json;

namespace {

// Nesting limit given to the parser. The deepest shape read here has four levels: object, deal
// list, deal entry, weight list.
constexpr int kMaxDepth = 16;

// Returns false in every case, so a reader can refuse and give the reason in one return statement.
// `why` may be null.
bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// Weights a draw can use: all finite, none negative, something to draw.
bool UsableWeights(const std::vector<float>& w, size_t count) {
    if (w.size() != count) return false;
    // Summed in double: a few floats near the float maximum still give a finite total.
    double sum = 0;
    for (float v : w) {
        // The finiteness test is needed beside the sign test because NaN < 0 is false.
        if (!std::isfinite(v) || v < 0) return false;
        sum += v;
    }
    // Weights are relative and need not reach 100, but all zeros would leave a draw nothing to
    // pick.
    return sum > 0;
}

}  // namespace

bool ReadDollConfigValues(const std::string& text, DollConfigValues& out, std::string* why) {
    auto doc = platform::ParseJson(text, kMaxDepth);
    if (!doc) return Fail(why, "not JSON");
    if (!doc->is_object()) return Fail(why, "not an object");
    const Json& j = *doc;
    DollConfigValues v;
    struct IntField {
        const char* name;
        int* target;
    };
    // The targets point into the local `v`, so a bad field found halfway leaves `out` unchanged.
    const IntField ints[] = {{"rewarded_inter_percent", &v.rewarded_inter_percent},
                             {"quest_coinReward", &v.quest_coinReward},
                             {"daily_freeWish", &v.daily_freeWish},
                             {"daily_freeSpin", &v.daily_freeSpin},
                             {"wish_price", &v.wish_price},
                             {"spin_price", &v.spin_price},
                             {"random_gift_timestep", &v.random_gift_timestep},
                             {"random_gift_move_duration", &v.random_gift_move_duration},
                             {"random_gift_coin_reward", &v.random_gift_coin_reward},
                             {"popup_moreCoin_reward", &v.popup_moreCoin_reward},
                             {"dailydeal_reset_time", &v.dailydeal_reset_time},
                             {"open_app_ad_timestep", &v.open_app_ad_timestep}};
    for (const auto& f : ints)
        if (!jsonread::Member(j, f.name, *f.target)) return Fail(why, std::string(f.name) + " is not a 32-bit integer");

    if (!jsonread::FloatArray(j, "spin_percent", v.spin_percent)) return Fail(why, "spin_percent is not a number list");
    if (!UsableWeights(v.spin_percent, 8))
        return Fail(why, "spin_percent must hold 8 finite, non-negative weights with a positive sum");

    if (auto deals = j.find("dailydeal_percents"); deals != j.end()) {
        if (!deals->is_array()) return Fail(why, "dailydeal_percents is not a list");
        if (deals->empty() || deals->size() > 6) return Fail(why, "dailydeal_percents must hold 1 to 6 entries");
        // Each entry starts at 40, 35, 20, 5 and keeps these if it has no item_percent. The list
        // replaces the six defaults without padding: a text with two entries yields two.
        std::vector<DailyDealPercent> list(deals->size());
        for (size_t i = 0; i < deals->size(); ++i) {
            const Json& e = (*deals)[i];
            if (!e.is_object() || !jsonread::FloatArray(e, "item_percent", list[i].item_percent))
                return Fail(why, "dailydeal_percents entry is not a record");
            if (!UsableWeights(list[i].item_percent, 4))
                return Fail(why, "item_percent must hold 4 finite, non-negative weights with a positive sum");
        }
        v.dailydeal_percents = std::move(list);
    }

    if (!jsonread::IntArray(j, "dailydeal_coin_prices", v.dailydeal_coin_prices))
        return Fail(why, "dailydeal_coin_prices is not an integer list");
    if (v.dailydeal_coin_prices.size() != 4) return Fail(why, "dailydeal_coin_prices must hold 4 prices");
    for (int price : v.dailydeal_coin_prices)
        if (price < 0) return Fail(why, "dailydeal_coin_prices must not be negative");

    out = std::move(v);
    return true;
}

bool ReadCommunityRewardData(const std::string& text, CommunityRewardData& out, std::string* why) {
    auto doc = platform::ParseJson(text, kMaxDepth);
    if (!doc) return Fail(why, "not JSON");
    if (!doc->is_object()) return Fail(why, "not an object");
    CommunityRewardData v;
    if (!jsonread::IntArray(*doc, "listPageLikes", v.listPageLikes) ||
        !jsonread::IntArray(*doc, "listGroupMembers", v.listGroupMembers) ||
        !jsonread::IntArray(*doc, "listCoinRewards", v.listCoinRewards))
        return Fail(why, "a community list is not an integer list");
    // Defaults take part in this check: a text that gives only listPageLikes, with 3 numbers, is
    // refused because the other two lists still hold 7.
    const size_t n = v.listPageLikes.size();
    if (n == 0 || v.listGroupMembers.size() != n || v.listCoinRewards.size() != n)
        return Fail(why, "the three community lists must have one equal, non-zero length");
    out = std::move(v);
    return true;
}
