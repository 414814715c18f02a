// When interstitials may show: the first-show delay and level, the gaps after an interstitial, a
// rewarded ad and an app-open ad, the tutorial, and nothing at all while a full-screen ad is up.
#include "AdWorld.h"

namespace {

// A fill of 0 makes requests for app-open ads fail, so none can cover the screen or move the
// interstitial's next time in tests that look at the other formats.
platform::TestAdSettings NoOpenAd() {
    platform::TestAdSettings s = QuickAds();
    s.fill[static_cast<size_t>(platform::AdFormat::AppOpen)] = 0;
    return s;
}

// The helpers below carry one ad from request to close and leave the clock just after it. An
// ASSERT that fails inside a helper ends only that helper, not the test that called it.
class AdPacing : public AdWorld {
protected:
    // An interstitial (the pacing must allow it) watched and closed at about `t`.
    void InterstitialAt(double t) {
        // With t = 100 the ad is asked for at 97.8 and closed at about 99.9. Tests therefore read
        // Now() afterwards and measure gaps from that, not from t.
        AdvanceTo(t - 2.2);
        ads()->ShowInter("switch_scene");
        ASSERT_TRUE(AdOnScreen()) << "at " << t;
        Advance(2.1);
        ASSERT_TRUE(CloseAd());
        Frames(2);  // the closed answer comes through the gate
    }
    // A rewarded video shown and watched to its end, closed at about `t`.
    void RewardedAt(double t, bool watched = true) {
        // Watched, t = 110 means shown at 107.8 and closed at about 109.9; not watched, shown at
        // 109.8 and closed 0.1 s later.
        AdvanceTo(t - (watched ? 2.2 : 0.2));
        ads()->ShowVideo("popup_video", "video_reward", nullptr, nullptr, [this] { ++rewards; });
        ASSERT_TRUE(AdOnScreen());
        Advance(watched ? 2.1 : 0.1);
        ASSERT_TRUE(CloseAd());
        Frames(2);
    }
    int rewards = 0;
};

TEST_F(AdPacing, NoInterstitialBeforeTwentySecondsEvenWithOneLoaded) {
    Start(NoOpenAd());
    AdvanceTo(5);
    // With an ad already in hand, the refusals that follow can only come from the pacing, not from
    // an empty slot.
    ASSERT_TRUE(admob()->IsInter());
    ads()->ShowInter("switch_scene");
    Frames(2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(ads()->IsAdShowed());
    // 19.9 and 20.05 sit on either side of the limit. The refused calls do not use up the loaded
    // ad, since the third call shows it.
    AdvanceTo(19.9);
    ads()->ShowInter("switch_scene");
    EXPECT_FALSE(AdOnScreen());
    AdvanceTo(20.05);
    ads()->ShowInter("switch_scene");
    EXPECT_TRUE(AdOnScreen());
    EXPECT_EQ(OnScreenKind(), "插页广告");
    EXPECT_TRUE(ads()->IsAdShowed());
}

TEST_F(AdPacing, NoInterstitialWhileTheTutorialIsOnScreen) {
    Start(NoOpenAd());
    FakeTutorial tutorial;
    AdGameLinks::SetTutorial(&tutorial);
    // 25 s is past the first-show delay, which leaves the tutorial as the one reason to refuse.
    AdvanceTo(25);
    ads()->ShowInter("tab_item");
    EXPECT_FALSE(AdOnScreen());
    tutorial.onScreen = false;
    ads()->ShowInter("tab_item");
    EXPECT_TRUE(AdOnScreen());
    // The link was given the address of a local, so it is taken back before that object goes out
    // of scope.
    AdGameLinks::RemoveTutorial(&tutorial);
}

TEST_F(AdPacing, TwentySecondsAfterAnInterstitial) {
    Start(NoOpenAd());
    InterstitialAt(100);
    const double closed = Now();
    EXPECT_EQ(Count("ad_inter_show"), 1);
    // Now() was read a couple of frames after the close, hence the tolerance.
    EXPECT_NEAR(ads()->nextTimeShowInter, closed + 20, 0.1);
    AdvanceTo(closed + 19.8);
    ads()->ShowInter("switch_scene");
    EXPECT_FALSE(AdOnScreen());
    AdvanceTo(closed + 20.05);
    ads()->ShowInter("switch_scene");
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(AdPacing, ARewardedAdClosedLaterMovesTheNextInterstitialToTwentySecondsAfterIt) {
    Start(NoOpenAd());
    InterstitialAt(100);
    const double closed = Now();
    RewardedAt(110);
    const double videoClosed = Now();
    EXPECT_NEAR(ads()->nextTimeShowInter, videoClosed + 20, 0.1);
    // The interstitial closed at about 99.9 and alone would allow the next at 119.9. The video
    // closed at about 109.9, so at 120.4 the answer is still no, and it turns to yes just after
    // 129.9.
    AdvanceTo(closed + 20.5);
    ads()->ShowInter("switch_scene");
    EXPECT_FALSE(AdOnScreen()) << "the rewarded ad's gap replaced the interstitial's";
    AdvanceTo(videoClosed + 20.05);
    ads()->ShowInter("switch_scene");
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(AdPacing, ARewardedAdReplacesALaterTimeToo) {
    Start(NoOpenAd());
    ads()->UpdateNextTimeShowInter(200);  // far off
    RewardedAt(60);
    // The video closes at about 59.9, so the expected time is near 80; keeping the later of the
    // two would leave it far beyond that.
    EXPECT_NEAR(ads()->nextTimeShowInter, Now() + 20, 0.1) << "replaced, not the later of the two";
}

TEST_F(AdPacing, AnInterstitialLevelOfOneHundredThousandNeverShows) {
    Start(NoOpenAd());
    hub()->gameConfig.remoteConfig.interFirstShowLevel = 100000;
    // Each of these times is past the twenty-second delay, so the level alone holds the ad back.
    for (double t : {25.0, 60.0, 300.0}) {
        AdvanceTo(t);
        ads()->ShowInter("switch_scene");
        EXPECT_FALSE(AdOnScreen()) << t;
    }
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Interstitial), 1) << "no request either: it stops before";
}

TEST_F(AdPacing, NoInterstitialLoadedAsksForOneAndSkipsTheChance) {
    platform::TestAdSettings s = NoOpenAd();
    s.fill[static_cast<size_t>(platform::AdFormat::Interstitial)] = 0;
    Start(s);
    AdvanceTo(25);
    EXPECT_EQ(Count("ad_inter_load_failed"), 1);
    // The first request has already failed; changing the live settings lets the next one succeed.
    network->settings().fill[static_cast<size_t>(platform::AdFormat::Interstitial)] = 1;
    ads()->ShowInter("switch_scene");
    // Two more chances while that request is under way: still one request.
    ads()->ShowInter("switch_scene");
    admob()->LoadInter();
    EXPECT_FALSE(AdOnScreen());
    // The failed request from the start plus one shared by the three calls above.
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Interstitial), 2);
    Advance(0.6);
    EXPECT_EQ(Count("ad_inter_load_success"), 1);
    // The refused chances were dropped, so it takes a new call to show the ad that has now
    // arrived.
    ads()->ShowInter("switch_scene");
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(AdPacing, TwoLoadInterCallsBeforeTheAnswerMakeOneRequest) {
    platform::TestAdSettings s = NoOpenAd();
    s.fill[static_cast<size_t>(platform::AdFormat::Interstitial)] = 0;
    Start(s);
    Advance(1);
    // The start's request must be answered first, or the calls below would be swallowed by it and
    // the count would stay at 1.
    ASSERT_FALSE(admob()->isInterRequesting);
    admob()->LoadInter();
    admob()->LoadInter();
    EXPECT_TRUE(admob()->isInterRequesting);
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Interstitial), 2);  // the start's and this one
    Advance(1);
    // A failed answer clears the flag too; if it stayed set, later loads would be held back for
    // good.
    EXPECT_FALSE(admob()->isInterRequesting);
    EXPECT_EQ(Count("ad_inter_load_failed"), 2);
}

TEST_F(AdPacing, AfterAnAppOpenAdNeitherAnInterstitialNorAnotherAppOpenAdForTwentySeconds) {
    Start(QuickAds());
    manager.started = true;  // no start-up ad: the app-open ads come with returns to the foreground
    AdvanceTo(49);
    PauseAndResume();
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(OnScreenKind(), "开屏广告");
    AdvanceTo(50);
    ASSERT_TRUE(CloseAd());
    Frames(2);
    const double closed = Now();
    // One close moves both clocks, the app-open ad's own and the interstitial's.
    EXPECT_NEAR(appOpen()->nextTimeShow, closed + 20, 0.1);
    EXPECT_NEAR(ads()->nextTimeShowInter, closed + 20, 0.1);
    EXPECT_FALSE(appOpen()->IsOnScreen());

    AdvanceTo(closed + 19);
    ads()->ShowInter("switch_scene");
    EXPECT_FALSE(AdOnScreen());
    PauseAndResume();
    EXPECT_FALSE(AdOnScreen()) << "the next app-open ad is loaded but not due";
    EXPECT_TRUE(appOpen()->appOpenAd);

    AdvanceTo(closed + 20.1);
    PauseAndResume();
    EXPECT_EQ(OnScreenKind(), "开屏广告");
    ASSERT_TRUE(CloseAd());
    Frames(2);
    // The first gap has run out, but the second app-open ad has just closed and started a new one,
    // so the interstitial is refused again.
    ads()->ShowInter("switch_scene");
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Count("ad_open_show"), 2);
}

TEST_F(AdPacing, NoAppOpenAdWithinTwentySecondsAfterAnInterstitial) {
    Start(QuickAds());
    manager.started = true;
    InterstitialAt(30);
    const double closed = Now();
    EXPECT_NEAR(appOpen()->nextTimeShow, closed + 20, 0.1);
    // The ad's own return only cleared the flag.
    EXPECT_FALSE(ads()->IsAdShowed());
    AdvanceTo(closed + 10);
    PauseAndResume();
    EXPECT_FALSE(AdOnScreen());
    AdvanceTo(closed + 20.1);
    PauseAndResume();
    EXPECT_EQ(OnScreenKind(), "开屏广告");
}

TEST_F(AdPacing, AnAdOnScreenBlocksEveryInterstitialRequest) {
    // The reward's own popup asks for an interstitial while the rewarded video is still up.
    Start(NoOpenAd());
    // Past the first-show delay, so only the video on screen can stop the interstitial.
    AdvanceTo(40);
    ads()->ShowVideo("character_item_unlock", "item_dress_3", nullptr, nullptr, [this] {
        ++rewards;
        ads()->ShowInter("popup_show");
    });
    ASSERT_EQ(OnScreenKind(), "激励视频");
    Advance(2.2);  // the video ends: the reward is paid while the ad is still up
    EXPECT_EQ(rewards, 1);
    ads()->ShowInter("popup_show");
    EXPECT_EQ(OnScreenKind(), "激励视频") << "the interstitial did not replace it";
    ASSERT_TRUE(CloseAd());
    Frames(2);
    EXPECT_FALSE(AdOnScreen()) << "nothing was left waiting to show";
    EXPECT_EQ(Count("ad_inter_show"), 0);
    // The single request is the one made at the start; the refused calls asked for nothing more.
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Interstitial), 1);
}

TEST_F(AdPacing, FirstShowSecondAndGapsFollowTheRemoteRecord) {
    Start(NoOpenAd());
    // A reference into the hub's own record, so values changed after Start still reach the pacing.
    RemoteConfigData& pacing = hub()->gameConfig.remoteConfig;
    pacing.interFirstShowSecond = 8;
    pacing.interTimestep = 40;
    AdvanceTo(10.1);  // before that the earliest time (10) holds
    ads()->ShowInter("switch_scene");
    ASSERT_TRUE(AdOnScreen());
    Advance(2.1);
    ASSERT_TRUE(CloseAd());
    Frames(2);
    // Shown at 10.1 and closed at about 12.2, the ad puts the next one near 52.2, by the record's
    // 40 and not the usual 20.
    EXPECT_NEAR(ads()->nextTimeShowInter, Now() + 40, 0.1);
}

}  // namespace
