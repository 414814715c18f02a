/*
 * Runs a remote config controller against an in-memory service and checks what reaches the pacing
 * record, the controller's own fields, the static targets and the store. Construction starts the
 * work: the dependency answer leads to a fetch, and the end of the fetch queues an apply pass on
 * the main thread, so a test sees results only after draining that queue. The store, the event
 * list and the `remote` object outlive each controller, which lets one test play several runs of
 * the app in a row. Table-driven cases cover integer text, flags, the tutorial switch and refused
 * JSON, and two plain tests call the JSON readers directly.
 */
#include <gtest/gtest.h>

#include "core/ServiceData.h"
#include "core/UserData.h"
#include "ServiceFixture.h"
#include "services/FirebaseEventController.h"
#include "services/RemoteConfigController.h"
#include "core/RemoteConfigTargets.h"

namespace {

// Holds what must outlive a controller, since the controller gets raw pointers to the pacing
// record, the logger and the remote. Tests keep the controller in a local variable, so it is
// destroyed before these members are.
class RemoteConfigTest : public ServiceTest {
protected:
    // One run of the app: a controller over `remote`, until its apply pass has run (or not).
    std::unique_ptr<RemoteConfigController> Start() {
        // Reset per run, so a test that starts twice counts just the passes of the latest run.
        applied = 0;
        auto c = std::make_unique<RemoteConfigController>(&pacing, &logger, &remote);
        // Setting the callback after construction is early enough, because the apply pass waits in
        // the main thread queue until the drain on the next line.
        c->onApplied = [this](bool) { ++applied; };
        DrainMainThread();
        return c;
    }
    RemoteConfigData pacing;
    FirebaseEventController logger;
    platform::MemoryRemoteConfig remote;
    // Counts finished apply passes, whether or not the fetch succeeded; the flag the callback
    // receives is ignored.
    int applied = 0;
};

// A faulted fetch still ends in one apply pass. With no document and an empty cache, the pass
// leaves the built-in values standing, and the controller still counts as initialized.
TEST_F(RemoteConfigTest, FirstRunWithoutNetworkUsesTheDefaults) {
    remote.fetchOutcome = platform::FetchOutcome::Faulted;
    auto c = Start();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(events.Count("analytics", "remote_config_failed"), 1);
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 0);
    EXPECT_EQ(pacing.interTimestep, 20);
    EXPECT_EQ(pacing.interFirstShowSecond, 20);
    EXPECT_EQ(c->configValues.quest_coinReward, 200);
    EXPECT_EQ(c->configValues.spin_price, 500);
    EXPECT_TRUE(c->isBannerAdaptive);
    EXPECT_TRUE(c->isInitialized);
    // Nothing fetched, nothing cached.
    EXPECT_FALSE(store().HasKey("inter_frequency"));
}

// Sends a value of each kind through one successful run: integers, flags, and JSON for two
// records. Keys the server lacks, such as the one behind interVideoTimestep, must leave their
// targets alone.
TEST_F(RemoteConfigTest, FetchedValuesAreAppliedAndCached) {
    remote.document = {{"inter_frequency", "35"},
                       {"first_time_show_inter_second", "60"},
                       {"is_banner_bottom", "1"},
                       {"unlock_skin_ad_count", "4"},
                       {"config_values", R"({"spin_price":300})"},
                       {"page_like_total", "12000"},
                       {"community_reward", R"({"listPageLikes":[1],"listGroupMembers":[2],"listCoinRewards":[3]})"},
                       {"is_banner_adaptive", "0"},
                       {"enable_rate_condition", "1"},
                       {"enable_popup_tip_inter", "0"}};
    auto c = std::make_unique<RemoteConfigController>(&pacing, &logger, &remote);
    DrainMainThread();
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 1);
    EXPECT_EQ(events.Count("analytics", "remote_config_failed"), 0);
    EXPECT_EQ(pacing.interTimestep, 35);
    EXPECT_EQ(pacing.interFirstShowSecond, 60);
    EXPECT_EQ(pacing.interVideoTimestep, 20);  // not on the server: unchanged
    EXPECT_TRUE(c->isBannerBottom);
    EXPECT_FALSE(c->isBannerAdaptive);
    EXPECT_EQ(RemoteConfigTargets::COUNT_AD_UNLOCK, 4);
    EXPECT_TRUE(RemoteConfigTargets::enableRateCondition);
    EXPECT_FALSE(RemoteConfigTargets::enablePopupTipInter);
    EXPECT_EQ(c->currentPageLikeTotal, 12000);
    EXPECT_EQ(c->communityReward.listCoinRewards, std::vector<int>{3});
    // {"spin_price":300} changes the spin price only.
    EXPECT_EQ(c->configValues.spin_price, 300);
    // A default-constructed record gives the expected values for the members the JSON didn't name,
    // so the test needn't repeat those numbers.
    DollConfigValues defaults;
    EXPECT_EQ(c->configValues.quest_coinReward, defaults.quest_coinReward);
    EXPECT_EQ(c->configValues.spin_percent, defaults.spin_percent);
    EXPECT_EQ(c->configValues.dailydeal_coin_prices, defaults.dailydeal_coin_prices);
    // Every key read is cached, an unknown one as the empty text.
    EXPECT_EQ(store().GetString("inter_frequency", "-"), "35");
    // The cache holds the raw JSON text rather than the parsed record, so a later run parses it
    // again.
    EXPECT_EQ(store().GetString("config_values", "-"), R"({"spin_price":300})");
    // The fallback "-" tells a key stored as empty text from a key that was never stored.
    EXPECT_EQ(store().GetString("halloween_ad_count", "-"), "");
}

// The first run fills the store and its controller is destroyed at once. The second run's fetch
// faults, so 35 and 250 can come only from the cached text.
TEST_F(RemoteConfigTest, LaterRunWithoutNetworkAppliesTheCache) {
    remote.document = {{"inter_frequency", "35"}, {"config_values", R"({"quest_coinReward":250})"}};
    Start();
    RemoteConfigData fresh;
    // Puts the pacing record back to its defaults. Otherwise the 35 left by the first run would
    // satisfy the check even if the cache were never read.
    pacing = fresh;
    remote.fetchOutcome = platform::FetchOutcome::Faulted;
    auto c = Start();
    EXPECT_EQ(events.Count("analytics", "remote_config_failed"), 1);
    EXPECT_EQ(pacing.interTimestep, 35);
    EXPECT_EQ(c->configValues.quest_coinReward, 250);
}

// Text that isn't an integer is still cached as it came, but 25 stays in place. The second run
// reads "abc" back from the cache and must refuse it the same way.
TEST_F(RemoteConfigTest, UnparsableIntegerIsCachedButChangesNothing) {
    pacing.interTimestep = 25;  // the asset's value
    remote.document = {{"inter_frequency", "abc"}};
    Start();
    EXPECT_EQ(pacing.interTimestep, 25);
    EXPECT_EQ(store().GetString("inter_frequency", ""), "abc");
    remote.fetchOutcome = platform::FetchOutcome::Faulted;
    Start();
    EXPECT_EQ(pacing.interTimestep, 25);
}

// One row of the integer table. `value` counts only when `parses` is true; rows that fail carry a
// 0 that is never compared.
struct TextCase {
    const char* text;
    bool parses;
    int value;
};
class IntegerTextTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(IntegerTextTest, DecimalIntegerParse) {
    // A start value that no row uses. If it is still there after a failed parse, the output
    // argument was left untouched.
    int v = -12345;
    EXPECT_EQ(RemoteConfigController::ParseInt(GetParam().text, v), GetParam().parses);
    EXPECT_EQ(v, GetParam().parses ? GetParam().value : -12345);
}
// Spaces around the number and a single sign are accepted, while trailing letters, a fraction, a
// lone sign or two signs are not. 2147483647 is the largest 32-bit int; one more has to fail
// instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(Table, IntegerTextTest,
                         ::testing::Values(TextCase{"2", true, 2}, TextCase{"abc", false, 0}, TextCase{"", false, 0},
                                           TextCase{" 7 ", true, 7}, TextCase{"-3", true, -3},
                                           TextCase{"+4", true, 4}, TextCase{"1.5", false, 0},
                                           TextCase{"2147483647", true, 2147483647},
                                           TextCase{"2147483648", false, 0}, TextCase{"12abc", false, 0},
                                           TextCase{"+", false, 0}, TextCase{"+-1", false, 0}));

// One row of the flag table: the server's text and the flag expected after the apply pass.
struct FlagCase {
    const char* text;
    bool bottom;
};
// Takes its parameter through WithParamInterface because RemoteConfigTest already brings in the
// test base class; TestWithParam would add a second one.
class BannerFlagTest : public RemoteConfigTest, public ::testing::WithParamInterface<FlagCase> {};
TEST_P(BannerFlagTest, OnlyOneIsTrue) {
    remote.document = {{"is_banner_bottom", GetParam().text}};
    auto c = Start();
    EXPECT_EQ(c->isBannerBottom, GetParam().bottom);
}
// A flag goes through the integer parse and is true just for 1. So " 1" counts as true because
// spaces are skipped, while "2" parses but gives false.
INSTANTIATE_TEST_SUITE_P(Table, BannerFlagTest,
                         ::testing::Values(FlagCase{"1", true}, FlagCase{"2", false}, FlagCase{"abc", false},
                                           FlagCase{"0", false}, FlagCase{" 1", true}));

// Separates two kinds of bad flag text. "abc" doesn't parse, so the flag keeps its earlier true;
// "2" does parse and, not being 1, switches the flag off.
TEST_F(RemoteConfigTest, FlagWithUnparsableTextKeepsItsValue) {
    remote.document = {{"is_banner_adaptive", "abc"}, {"enable_popup_tip_inter", "2"}};
    auto c = Start();
    EXPECT_TRUE(c->isBannerAdaptive);
    EXPECT_FALSE(RemoteConfigTargets::enablePopupTipInter);
}

// The first run sets both the limit and the stored count to 5. After that the server may move the
// limit, but the count belongs to the player's progress and must not be filled up again.
TEST_F(RemoteConfigTest, RandomFreeCountSeedsTheStoredCountOnlyOnce) {
    remote.document = {{"random_free_count", "5"}};
    Start();
    EXPECT_EQ(RemoteConfigTargets::MAX_FREE_RANDOM_COUNT, 5);
    EXPECT_EQ(store().GetInt("keyRandomFreeCount", -1), 5);

    // Stands for a count partly used up between runs. The second run raises the limit to 8, and
    // the count has to stay at 1.
    UserData::randomFreeCount = 1;
    remote.document = {{"random_free_count", "8"}};
    Start();
    EXPECT_EQ(RemoteConfigTargets::MAX_FREE_RANDOM_COUNT, 8);
    EXPECT_EQ(UserData::randomFreeCount, 1);
}

// The event goes to both the analytics and the social service, and playedGame is set along with
// it. The event list spans both runs, so a count still at 1 after the second Start means nothing
// was sent again.
TEST_F(RemoteConfigTest, FirstOpenIsSentOnceAndOnlyWithTheServiceAvailable) {
    Start();
    EXPECT_EQ(events.Count("analytics", "campaign_first_open"), 1);
    EXPECT_EQ(events.Count("social", "campaign_first_open"), 1);
    EXPECT_TRUE(ServiceData::playedGame);
    Start();
    EXPECT_EQ(events.Count("analytics", "campaign_first_open"), 1);
}

// When the dependency check fails, the controller stops before fetching. Neither the cached 99 nor
// the server's 35 may reach the pacing record, which keeps its 20, and no failure event is sent
// because no fetch was tried.
TEST_F(RemoteConfigTest, UnavailableServiceFetchesAndAppliesNothing) {
    store().SetString("inter_frequency", "99");  // a cache from an earlier run
    // Must be set before Start, because the controller asks for the dependency status as it is
    // constructed.
    remote.dependencyStatus = platform::DependencyStatus::UnavailableOther;
    remote.document = {{"inter_frequency", "35"}};
    auto c = Start();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(remote.fetchCount(), 0);
    EXPECT_FALSE(c->isInitialized);
    EXPECT_EQ(pacing.interTimestep, 20);
    EXPECT_EQ(events.Count("analytics", "campaign_first_open"), 0);
    EXPECT_EQ(events.Count("analytics", "remote_config_failed"), 0);
    EXPECT_FALSE(ServiceData::playedGame);
}

// Reads the value from inside the completion callback. Seeing 41 there proves that fetched values
// are already active when completion is reported, so a caller may read them straight away.
TEST_F(RemoteConfigTest, ValuesAreActiveBeforeTheFetchIsReportedComplete) {
    remote.document = {{"inter_frequency", "41"}};
    // Holds back the service's answers until RunPending, which lets the test stop between the
    // dependency answer, the fetch and its completion.
    remote.deferCallbacks = true;
    RemoteConfigController c(&pacing, &logger, &remote);
    remote.RunPending();
    DrainMainThread();  // dependencies answered: the fetch is asked for
    std::string seenAtCompletion;
    // The callback captures locals by reference, so it has to run before the test returns; the
    // RunPending below sees to that.
    c.FetchDataConfig([&](bool ok) {
        EXPECT_TRUE(ok);
        seenAtCompletion = remote.GetValue("inter_frequency");
    });
    remote.RunPending();
    EXPECT_EQ(seenAtCompletion, "41");
}

// The fetch has ended and its apply pass is already queued when the controller is destroyed.
// Draining then runs the queued work, which must notice that its owner is gone and change nothing.
TEST_F(RemoteConfigTest, PassDoesNotRunAfterTheControllerIsGone) {
    remote.deferCallbacks = true;
    auto c = std::make_unique<RemoteConfigController>(&pacing, &logger, &remote);
    remote.RunPending();
    DrainMainThread();
    remote.document = {{"inter_frequency", "50"}};
    remote.RunPending();  // the fetch ends and queues the pass
    // Has to come between RunPending and the drain: earlier, no pass would be queued yet; later,
    // the pass would already have run.
    c.reset();
    DrainMainThread();
    EXPECT_EQ(pacing.interTimestep, 20);
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 0);
}

// Destroys the controller one step earlier than the test above, while the fetch is still open. The
// completion itself then arrives without an owner and must neither touch the pacing record nor log
// success.
TEST_F(RemoteConfigTest, FetchEndingAfterTheControllerIsGoneTouchesNothing) {
    remote.deferCallbacks = true;
    auto c = std::make_unique<RemoteConfigController>(&pacing, &logger, &remote);
    remote.RunPending();  // dependencies answered
    DrainMainThread();    // the fetch is asked for
    c.reset();
    remote.document = {{"inter_frequency", "50"}};
    remote.RunPending();  // the fetch ends with no controller left
    DrainMainThread();
    // Confirms that a fetch really was under way; without this the remaining checks would also
    // hold if nothing had been asked for.
    EXPECT_EQ(remote.fetchCount(), 1);
    EXPECT_EQ(pacing.interTimestep, 20);
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 0);
}

// One row of the tutorial table. `present` tells a key missing from the server from a key with
// empty text, and `before` and `after` are the tutorial step around the call.
struct TutorialCase {
    const char* name;
    bool present;
    const char* text;
    int before;
    int after;
};
class TutorialSwitchTest : public RemoteConfigTest, public ::testing::WithParamInterface<TutorialCase> {};
TEST_P(TutorialSwitchTest, LiveValueDecides) {
    const auto& t = GetParam();
    if (t.present) remote.document = {{"enable_tutorial", t.text}};
    auto c = Start();
    // Set after Start, so the step that CheckDataTutorial sees is the row's own, whatever the run
    // did before.
    UserData::currentTutorial = t.before;
    c->CheckDataTutorial();
    EXPECT_EQ(UserData::currentTutorial, t.after);
}
// Step 9 is the waiting step: "1" sends it back to 0, and anything else, a missing key included,
// moves it on to 10. A step already past it, such as 5, stays. The text is compared exactly here,
// so " 1" counts as off although the banner flag accepts it.
INSTANTIATE_TEST_SUITE_P(Table, TutorialSwitchTest,
                         ::testing::Values(TutorialCase{"Missing", false, "", 9, 10},
                                           TutorialCase{"On", true, "1", 9, 0},
                                           TutorialCase{"OnButAlreadyPastTheWait", true, "1", 5, 5},
                                           TutorialCase{"Off", true, "0", 9, 10},
                                           TutorialCase{"NotExactlyOne", true, " 1", 9, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The switch looks at the live service value, so a cached "1" doesn't help when nothing was
// fetched and the step goes to 10. If reading the value throws, the exception stays inside the
// call and step 9 is left as it was.
TEST_F(RemoteConfigTest, TutorialSwitchIgnoresTheCacheAndSwallowsServiceErrors) {
    store().SetString("enable_tutorial", "1");
    remote.fetchOutcome = platform::FetchOutcome::Faulted;
    auto c = Start();
    c->CheckDataTutorial();
    EXPECT_EQ(UserData::currentTutorial, 10);

    UserData::currentTutorial = 9;
    remote.throwOnGetValue = true;
    c->CheckDataTutorial();
    EXPECT_EQ(UserData::currentTutorial, 9);
}

// Covers the second way to fetch, called on a controller whose first fetch had faulted. The
// success count of 1 belongs to this later fetch, since the first run logged a failure.
TEST_F(RemoteConfigTest, StatusReportingFetchAppliesOnSuccess) {
    remote.fetchOutcome = platform::FetchOutcome::Faulted;
    auto c = Start();
    remote.fetchOutcome = platform::FetchOutcome::Completed;
    remote.document = {{"inter_frequency", "44"}};
    c->FetchFireBase();
    DrainMainThread();
    EXPECT_EQ(pacing.interTimestep, 44);
    EXPECT_EQ(events.Count("analytics", "remote_config_success"), 1);
}

// One row of refused JSON; `name` becomes part of the test's name.
struct ConfigText {
    const char* name;
    const char* text;
};
// Sends each bad text down both paths: through a full run, where the controller must keep its
// current record, and straight into the reader, which must return false and give a reason.
class RefusedConfigValues : public RemoteConfigTest, public ::testing::WithParamInterface<ConfigText> {};
TEST_P(RefusedConfigValues, CurrentRecordStays) {
    remote.document = {{"config_values", GetParam().text}};
    auto c = Start();
    DollConfigValues defaults;
    // Refusal covers the whole record. The SevenSectors row carries a valid spin_price of 1 next
    // to a wheel of the wrong length, and that price must not get through either.
    EXPECT_EQ(c->configValues.spin_price, defaults.spin_price);
    EXPECT_EQ(c->configValues.spin_percent, defaults.spin_percent);
    EXPECT_EQ(c->configValues.dailydeal_percents.size(), 6u);
    EXPECT_EQ(c->configValues.dailydeal_coin_prices, defaults.dailydeal_coin_prices);
    std::string why;
    DollConfigValues out;
    EXPECT_FALSE(ReadDollConfigValues(GetParam().text, out, &why));
    EXPECT_FALSE(why.empty());
}
// The rows mark out the accepted shapes: exactly 8 sector weights, 1 to 6 deal slots, 4 tiers in a
// slot and 4 prices. Weights and prices can't be negative, and a set of weights can't be all zero,
// which would leave nothing to draw from. 3000000000 is past the 32-bit int limit, and 1e39 is
// past the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedConfigValues,
    ::testing::Values(
        ConfigText{"NotJson", R"({"spin_price":)"}, ConfigText{"NotAnObject", R"([300])"},
        ConfigText{"PriceIsText", R"({"spin_price":"300","quest_coinReward":1})"},
        ConfigText{"PriceBeyond32Bits", R"({"spin_price":3000000000})"},
        ConfigText{"SevenSectors", R"({"spin_price":1,"spin_percent":[1,1,1,1,1,1,1]})"},
        ConfigText{"NineSectors", R"({"spin_percent":[1,1,1,1,1,1,1,1,1]})"},
        ConfigText{"NoSectors", R"({"spin_percent":[]})"},
        ConfigText{"SixteenSectors", R"({"spin_percent":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})"},
        ConfigText{"NegativeWeight", R"({"spin_percent":[5,30,9,40,5,5,5,-1]})"},
        ConfigText{"AllZeroWeights", R"({"spin_percent":[0,0,0,0,0,0,0,0]})"},
        ConfigText{"WeightBeyondFloat", R"({"spin_percent":[1e39,1,1,1,1,1,1,1]})"},
        ConfigText{"WeightIsText", R"({"spin_percent":["5",30,9,40,5,5,5,1]})"},
        ConfigText{"NoDealSlots", R"({"dailydeal_percents":[]})"},
        ConfigText{"SevenDealSlots",
                   R"({"dailydeal_percents":[{},{},{},{},{},{},{}]})"},
        ConfigText{"ThreeTiers", R"({"dailydeal_percents":[{"item_percent":[1,1,1]}]})"},
        ConfigText{"ZeroTiers", R"({"dailydeal_percents":[{"item_percent":[0,0,0,0]}]})"},
        ConfigText{"ThreePrices", R"({"dailydeal_coin_prices":[1,2,3]})"},
        ConfigText{"NegativePrice", R"({"dailydeal_coin_prices":[350,-1,1500,3500]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepting side of the table above: one non-zero weight is enough, a single deal slot will
// do, a price may be 0, and an unknown member is ignored.
TEST(DollConfigValuesText, FittingArraysAreRead) {
    DollConfigValues v;
    ASSERT_TRUE(ReadDollConfigValues(
        R"({"spin_percent":[0,0,0,1,0,0,0,0],"dailydeal_percents":[{"item_percent":[1,0,0,0]}],"dailydeal_coin_prices":[0,1,2,3],"dailydeal_reset_time":5,"unknown":true})",
        v));
    EXPECT_EQ(v.spin_percent[3], 1.0f);
    ASSERT_EQ(v.dailydeal_percents.size(), 1u);
    EXPECT_EQ(v.dailydeal_percents[0].item_percent, (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(v.dailydeal_reset_time, 5);
    // A slot without its member keeps the default tiers.
    ASSERT_TRUE(ReadDollConfigValues(R"({"dailydeal_percents":[{},{}]})", v));
    EXPECT_EQ(v.dailydeal_percents[1].item_percent, (std::vector<float>{40, 35, 20, 5}));
}

// The three lists are read side by side, so they must have equal, non-zero lengths. The check runs
// on the merged result: giving only a list of 2 leaves the others at their default 7, which is
// refused.
TEST(CommunityRewardText, ListsMustMatch) {
    CommunityRewardData c;
    EXPECT_FALSE(ReadCommunityRewardData(R"({"listPageLikes":[1,2]})", c));  // 2 against the default 7
    EXPECT_FALSE(ReadCommunityRewardData(R"({"listPageLikes":[],"listGroupMembers":[],"listCoinRewards":[]})", c));
    EXPECT_FALSE(ReadCommunityRewardData(R"({"listCoinRewards":"many"})", c));
    // Three refused reads in a row have left the target at its default length, so a failed read
    // writes nothing into it.
    EXPECT_EQ(c.listPageLikes.size(), 7u);
    ASSERT_TRUE(ReadCommunityRewardData(R"({"listPageLikes":[1,2],"listGroupMembers":[3,4],"listCoinRewards":[5,6]})", c));
    EXPECT_EQ(c.listGroupMembers, (std::vector<int>{3, 4}));
}

// The same length rule seen through a full run: lists of 1, 2 and 1 entries are refused, and the
// controller keeps its default 7 steps.
TEST_F(RemoteConfigTest, RefusedCommunityTextKeepsTheLadder) {
    remote.document = {{"community_reward", R"({"listPageLikes":[1],"listGroupMembers":[2,3],"listCoinRewards":[4]})"}};
    auto c = Start();
    EXPECT_EQ(c->communityReward.listPageLikes.size(), 7u);
}

}  // namespace
