// Rewarded requests: the video watched or left early, the choice between a rewarded video and a
// rewarded interstitial, the loading popup's wait, and the view counts with their milestones.
#include "AdWorld.h"

#include "core/ServiceData.h"
#include "engine/Button.h"

namespace {

// The format's enum value is the index into the settings' fill, so each constant picks the format
// a test can starve or refill.
constexpr size_t kVideo = static_cast<size_t>(platform::AdFormat::Rewarded);
constexpr size_t kRewardedInter = static_cast<size_t>(platform::AdFormat::RewardedInterstitial);
constexpr size_t kOpen = static_cast<size_t>(platform::AdFormat::AppOpen);

// Turns the app-open ad off, because a start-up ad on screen would be mistaken for the one a test
// asked for.
platform::TestAdSettings Rewards() {
    platform::TestAdSettings s = QuickAds();
    s.fill[kOpen] = 0;
    return s;
}

// Ask sends a request through the pacing controller, and its two callbacks feed the counters
// below. Reward and close are counted apart because a video pays at its end, before the player
// closes it, and an early close must pay nothing.
class AdReward : public AdWorld {
protected:
    // The close callback goes before the reward callback. Both capture the fixture, so they write
    // to the counters of the running test only.
    void Ask(const std::string& place = "character_item_unlock", const std::string& type = "item_dress_3") {
        ads()->ShowVideo(place, type, nullptr, [this] { ++closes; }, [this] { ++rewards; });
    }
    std::string Text(const platform::EventParams& params, const std::string& name) const {
        for (const auto& p : params)
            if (p.name == name && std::holds_alternative<std::string>(p.value)) return std::get<std::string>(p.value);
        return "<none>";
    }
    int rewards = 0;
    int closes = 0;
};

TEST_F(AdReward, AVideoWatchedToItsEndPaysOnceThenCountsTheView) {
    Start(Rewards());
    AdvanceTo(30);
    Ask();
    ASSERT_EQ(OnScreenKind(), "激励视频");
    EXPECT_TRUE(ads()->IsAdShowed());
    EXPECT_EQ(Text(Params("ad_video_show"), "screen_name"), "character_item_unlock");
    // The test video lasts two seconds. 1.5 s stops short of its end, and the further 0.6 s makes
    // 2.1 s, just past it.
    Advance(1.5);
    EXPECT_EQ(rewards, 0) << "not before the video's end";
    Advance(0.6);
    EXPECT_EQ(rewards, 1);
    const auto reward = Params("ad_video_reward");
    EXPECT_EQ(Text(reward, "screen_name"), "character_item_unlock");
    EXPECT_EQ(Text(reward, "ad_video_rewardType"), "item_dress_3");
    // CloseAd spends two frames on the press and the release. The two frames after it let the
    // closing answer pass the gate and the main-thread queue.
    ASSERT_TRUE(CloseAd());
    Frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ServiceData::videoCount, 1);
    EXPECT_FALSE(ads()->IsAdShowed()) << "the ad's own return cleared it";
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Rewarded), 2) << "the next video is asked for";
    // Longer than the half-second latency, so the request made after the close has been answered.
    Advance(0.6);
    EXPECT_TRUE(admob()->IsVideo());
}

TEST_F(AdReward, AVideoClosedEarlyPaysNothingLogsNoRewardAndStillCountsAView) {
    Start(Rewards());
    AdvanceTo(30);
    Ask();
    Advance(0.5);
    ASSERT_TRUE(CloseAd());
    Frames(2);
    // Runs well past the moment the two-second video would have ended, so a reward still pending
    // after the close would show up here.
    Advance(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Count("ad_video_reward"), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ServiceData::videoCount, 1);
    // Closed about half a second after the ask at 30, so the next interstitial is allowed from
    // about 50.5. The tolerance covers the frames spent on the tap.
    EXPECT_NEAR(ads()->nextTimeShowInter, 30.5 + 20, 0.2);
}

// The percent is not set here, so the test relies on the value the configuration starts with.
// Three rounds are played so that one lucky choice cannot pass it.
TEST_F(AdReward, APercentOfZeroAlwaysAsksForAVideo) {
    Start(Rewards());
    // Two seconds is enough for both loads. It also shows that rewarded ads do not wait for the
    // first twenty seconds as interstitials do.
    AdvanceTo(2);
    ASSERT_TRUE(admob()->IsRewardedInter()) << "one is loaded, and never chosen";
    for (int i = 0; i < 3; ++i) {
        Ask();
        EXPECT_TRUE(admob()->isVideoRewarded);
        EXPECT_EQ(OnScreenKind(), "激励视频");
        Advance(2.1);
        ASSERT_TRUE(CloseAd());
        // Gives the next video time to load before the following round, since its latency is half
        // a second.
        Advance(1);
    }
    EXPECT_EQ(Count("ad_video_show"), 3);
    EXPECT_EQ(Count("ad_interReward_show"), 0);
    EXPECT_EQ(rewards, 3);
}

TEST_F(AdReward, WithoutARewardedInterstitialTheChoiceFallsBackToALoadedVideo) {
    platform::TestAdSettings s = Rewards();
    s.fill[kRewardedInter] = 0;
    Start(s);
    AdvanceTo(2);
    ASSERT_TRUE(admob()->IsVideo());
    ASSERT_FALSE(admob()->IsRewardedInter());
    // Sets by hand the choice of a rewarded interstitial and calls the wrapper directly, past the
    // controller's own choice. The place has to be set too, because the show event takes its
    // screen_name from it.
    admob()->isVideoRewarded = false;
    admob()->screenRewarded = "popup_more_coin";
    admob()->ShowVideo();
    EXPECT_EQ(OnScreenKind(), "激励视频");
    // The fallback also turns the flag back, so that it matches the ad really shown.
    EXPECT_TRUE(admob()->isVideoRewarded);
    EXPECT_EQ(Text(Params("ad_video_show"), "screen_name"), "popup_more_coin");
    EXPECT_EQ(Count("ad_interReward_show"), 0);
}

TEST_F(AdReward, AtOneHundredPercentARewardedInterstitialServesTheRequest) {
    Start(Rewards());
    // Must come after Start, which builds the hub that owns these values, and before Ask, which
    // makes the choice.
    hub()->configController()->configValues.rewarded_inter_percent = 100;
    AdvanceTo(30);
    Ask("popup_gift", "coin_200");
    EXPECT_FALSE(admob()->isVideoRewarded);
    ASSERT_EQ(OnScreenKind(), "插页激励广告");
    EXPECT_EQ(Text(Params("ad_interReward_show"), "screen_name"), "popup_gift");
    EXPECT_FALSE(admob()->_rewardedInter) << "a shown one is used up";
    Advance(2.1);
    EXPECT_EQ(rewards, 1);
    const auto reward = Params("ad_interReward_reward");
    EXPECT_EQ(Text(reward, "ad_interRward_position"), "popup_gift");
    EXPECT_EQ(Text(reward, "ad_interRward_rewardType"), "coin_200");
    EXPECT_EQ(Count("ad_video_reward"), 0);
    ASSERT_TRUE(CloseAd());
    Frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ServiceData::videoCount, 1) << "a rewarded interstitial counts as a rewarded ad";
    // The gap after a rewarded interstitial is the same twenty seconds as after a video, counted
    // from its close.
    EXPECT_NEAR(ads()->nextTimeShowInter, Now() + 20, 0.1);
    EXPECT_EQ(network->loadRequests(platform::AdFormat::RewardedInterstitial), 2) << "the next one, at once";
    Advance(0.6);
    EXPECT_TRUE(admob()->IsRewardedInter());
}

TEST_F(AdReward, ARewardedInterstitialThatFailsToPresentIsDroppedAndAskedForAgain) {
    platform::TestAdSettings s = Rewards();
    // Only the first presentation fails: the video further down is shown with the same settings.
    s.presentFail = 1;
    Start(s);
    hub()->configController()->configValues.rewarded_inter_percent = 100;
    AdvanceTo(30);
    Ask();
    Frames(2);  // the failure comes back through the gate
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(admob()->_rewardedInter) << "never chosen again";
    // One request at the start and one after the failure.
    EXPECT_EQ(network->loadRequests(platform::AdFormat::RewardedInterstitial), 2);
    // The player taps again before the new one has loaded: the loaded video serves.
    Ask();
    // No time has passed for the replacement's half-second latency, so even at 100 percent the
    // request falls back to the video.
    EXPECT_EQ(OnScreenKind(), "激励视频");
    Advance(2.1);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(CloseAd());
    Advance(1);
    EXPECT_TRUE(admob()->IsRewardedInter()) << "the fresh one has come";
}

TEST_F(AdReward, ARewardedInterstitialThatFailedToLoadIsAskedForWhenTheNextRewardIsWanted) {
    platform::TestAdSettings s = Rewards();
    s.fill[kRewardedInter] = 0;
    Start(s);
    hub()->configController()->configValues.rewarded_inter_percent = 50;
    // One second covers the latency, so the failed answer has arrived before the counts are read.
    Advance(1);
    EXPECT_EQ(Count("ad_interReward_load_failed"), 1);
    EXPECT_EQ(network->loadRequests(platform::AdFormat::RewardedInterstitial), 1) << "no retry by timer";
    // The new request comes from the player's ask, not from a timer, which is why the count moves
    // from 1 to 2 only here.
    Ask();
    EXPECT_EQ(network->loadRequests(platform::AdFormat::RewardedInterstitial), 2);
}

TEST_F(AdReward, TheLoadingPopupShowsALateVideoAtThreeSecondsNotEarlier) {
    platform::TestAdSettings s = Rewards();
    s.fill[kVideo] = 0;
    Start(s);
    AdvanceTo(30);
    ASSERT_FALSE(admob()->IsVideo());
    // The settings are changed on the live network, so loads asked for from now on are filled
    // while the earlier ones have failed.
    network->settings().fill[kVideo] = 1;
    Ask();
    // No frame runs between the ask and this reading, so it is the exact start of the popup's
    // wait.
    const double asked = Now();
    GameObject* panel = LoadingPanel();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    EXPECT_EQ(SceneQuery::LabelText(panel).value_or(""), "Loading...");
    Advance(1);
    ASSERT_TRUE(admob()->IsVideo()) << "loaded within the three seconds";
    // 2.95 and 3.05 lie three frames either side of the three-second check. The video was ready
    // long before, so this proves that the popup waits for the check and not for the load.
    AdvanceTo(asked + 2.95);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(panel->activeInHierarchy());
    AdvanceTo(asked + 3.05);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(OnScreenKind(), "激励视频");
    Advance(2.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Count("popup_video_not_ready"), 0);
}

TEST_F(AdReward, NoVideoAtAllTellsThePlayerAndPaysNothing) {
    platform::TestAdSettings s = Rewards();
    s.fill[kVideo] = 0;
    Start(s);
    AdvanceTo(30);
    // Taken just before the ask, so that loads requested during the first thirty seconds do not
    // enter the comparison.
    const int requests = network->loadRequests(platform::AdFormat::Rewarded);
    Ask();
    const double asked = Now();
    GameObject* panel = LoadingPanel();
    AdvanceTo(asked + 3.05);
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(SceneQuery::LabelText(panel).value_or(""), "Reward is not ready\nTry again");
    EXPECT_EQ(Count("popup_video_not_ready"), 1);
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Rewarded), requests + 2) << "at the ask and at the check";
    // The message stays for a second and a half after the check at three seconds. 4.45 and 4.55
    // bracket its end at 4.5.
    AdvanceTo(asked + 4.45);
    EXPECT_TRUE(panel->activeInHierarchy());
    AdvanceTo(asked + 4.55);
    EXPECT_FALSE(panel->activeInHierarchy());
    Advance(5);
    EXPECT_EQ(rewards, 0);
    // No ad was opened, so the close callback must stay silent as well as the reward.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(AdOnScreen());
}

TEST_F(AdReward, AVideoThatComesAfterTheCheckIsNotShownAndTheWaitTakesEveryTouch) {
    platform::TestAdSettings s = Rewards();
    s.fill[kVideo] = 0;
    Start(s);
    // A button of the screen under the popup.
    GameObject* under = Panel("btnUnder", world->canvas, {0, 0}, {400, 400});
    int clicks = 0;
    under->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    AdvanceTo(30);
    // Proves that the button can be reached before the popup opens. Without this, the missing
    // click further down could have another cause.
    ASSERT_TRUE(Tap("//btnUnder"));
    ASSERT_EQ(clicks, 1);
    network->settings().fill[kVideo] = 1;
    network->settings().latency = 3.5;  // answers between the check and the timeout
    Ask();
    const double asked = Now();
    // Tap returns true when the node is active, even if something covers it. Only the click count
    // tells whether the touch got through.
    ASSERT_TRUE(Tap("//btnUnder"));
    EXPECT_EQ(clicks, 1) << "the wait covers the screen";
    AdvanceTo(asked + 3.05);
    EXPECT_EQ(Count("popup_video_not_ready"), 1);
    // The load asked for at the start of the wait answers at 3.5 s, after the check has already
    // given up.
    AdvanceTo(asked + 3.6);
    EXPECT_TRUE(admob()->IsVideo());
    AdvanceTo(asked + 4.6);
    EXPECT_FALSE(LoadingPanel()->activeInHierarchy());
    Advance(6);
    EXPECT_FALSE(AdOnScreen()) << "the late video waits for the next request";
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Count("ad_video_show"), 0);
    // With the popup gone the same tap must work again, so the cover leaves with it.
    ASSERT_TRUE(Tap("//btnUnder"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdReward, ThreeRewardedAdsAndTwoInterstitialsMakeTheFifthView) {
    Start(Rewards());
    // The first interstitial comes at 22, after the opening twenty seconds. It closes soon after
    // 24, so the next is allowed from about 44 and is asked for at 47.
    double t = 22;
    for (int i = 0; i < 2; ++i, t += 25) {
        AdvanceTo(t);
        ads()->ShowInter("switch_scene");
        ASSERT_TRUE(AdOnScreen());
        Advance(2.1);
        ASSERT_TRUE(CloseAd());
        Frames(2);
    }
    for (int i = 0; i < 3; ++i) {
        // Runs before each request, with totals of 2, 3 and 4, so the milestone cannot have fired
        // early.
        EXPECT_EQ(Count("campaign_ad_total_view_5"), 0);
        Ask();
        Advance(2.1);
        ASSERT_TRUE(CloseAd());
        Advance(1);
    }
    EXPECT_EQ(ServiceData::interCount, 2);
    EXPECT_EQ(ServiceData::videoCount, 3);
    EXPECT_EQ(Count("campaign_ad_total_view_5"), 1);
    EXPECT_EQ(events.Count("social", "campaign_ad_total_view_5"), 1);
    // The attribution service gets the same milestone under a name with two words swapped.
    EXPECT_EQ(events.Count("attribution", "campaign_ad_view_total_5"), 1);
    // The fifth view is a total of 2 and 3. Neither kind has reached five on its own, so neither
    // sends its own milestone.
    EXPECT_EQ(Count("campaign_ad_inter_view_5"), 0);
    EXPECT_EQ(Count("campaign_ad_video_view_5"), 0);
    EXPECT_EQ(Count("ad_inter_show"), 2);
}

// ---- counting, without the ads ------------------------------------------------------------------

struct CountCase {
    // Becomes the end of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* label;
    // The counts before the ad closes. The call under test adds one to the matching count.
    int interBefore, videoBefore;
    bool inter;                       // an interstitial closed (else a rewarded ad)
    std::vector<std::string> analytics;    // also to the social network SDK
    std::vector<std::string> attribution;
};

// Joins the ad world to the table, so each row starts with a freshly built world.
class AdCounts : public AdWorld, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AdCounts, MilestonesAtEveryFifthUpToFiftyAndForAttributionAtFiveAndThirty) {
    const CountCase& c = GetParam();
    Start(Rewards());
    ServiceData::interCount = c.interBefore;
    ServiceData::videoCount = c.videoBefore;
    // Drops what the start-up logged, so only events caused by the single call below are compared.
    events.Clear();
    if (c.inter) ads()->OnShowInter();
    else ads()->OnShowVideo();
    std::vector<std::string> analytics, social, attribution;
    for (const auto& e : events.Events()) {
        // Keeps only names that begin with the prefix. Those from neither analytics nor the social
        // network are then put in the attribution list.
        if (e.name.rfind("campaign_ad_", 0) != 0) continue;
        (e.service == "analytics" ? analytics : e.service == "social" ? social : attribution).push_back(e.name);
    }
    // The lists are compared in order, so when both fall due the milestone of the ad's own kind
    // must come before the total.
    EXPECT_EQ(analytics, c.analytics);
    EXPECT_EQ(social, c.analytics);
    EXPECT_EQ(attribution, c.attribution);
}

// Rows keep the other count off a milestone unless they test both. In total35, 13 videos become
// 14, and 21 + 14 = 35 sends the total alone. In video55total55 both counts reach 55, a multiple
// of five, but past fifty nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Table, AdCounts,
    ::testing::Values(
        CountCase{"inter5", 4, 1, true, {"campaign_ad_inter_view_5"}, {"campaign_ad_view_inter_5"}},
        CountCase{"inter10", 9, 2, true, {"campaign_ad_inter_view_10"}, {}},
        CountCase{"inter30", 29, 2, true, {"campaign_ad_inter_view_30"}, {"campaign_ad_view_inter_30"}},
        CountCase{"inter50", 49, 2, true, {"campaign_ad_inter_view_50"}, {}},
        CountCase{"inter55", 54, 2, true, {}, {}},
        CountCase{"video5", 1, 4, false, {"campaign_ad_video_view_5"}, {"campaign_ad_view_video_5"}},
        CountCase{"video30total30", 0, 29, false, {"campaign_ad_video_view_30", "campaign_ad_total_view_30"},
                  {"campaign_ad_view_video_30", "campaign_ad_view_total_30"}},
        CountCase{"total5", 2, 2, false, {"campaign_ad_total_view_5"}, {"campaign_ad_view_total_5"}},
        CountCase{"total35", 21, 13, false, {"campaign_ad_total_view_35"}, {}},
        CountCase{"video55total55", 0, 54, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdReward, TheShownCountOfRewardedAdsStopsAtEight) {
    Start(Rewards());
    // Two calls more than the limit, so the count has to hold at eight and not merely reach it.
    for (int i = 0; i < 10; ++i) ads()->IncreaseVideoAdCount();
    EXPECT_EQ(store().GetInt("keyname_rewarded_shown_count", -1), 8);
}

}  // namespace
