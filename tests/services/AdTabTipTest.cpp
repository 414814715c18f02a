// The tip before an interstitial on a tab switch: offered only when an interstitial could show now.
#include "AdWorld.h"

#include "ui/MainPopupBridge.h"

namespace {

// Builds just the bridge and an empty tip object, so the tests see only the decision to offer the
// tip.
class TabTip : public AdWorld {
protected:
    void SetUpBridge() {
        GameObject* screen = GameObject::Create("HomeScene");
        bridge = screen->AddComponent<MainPopupBridge>();
        GameObject* tip = GameObject::Create("objPopupTabInter", screen);
        tip->SetActive(false);
        bridge->objPopupTabInter = tip;
        // One frame lets the new component start before it is used.
        Frames(1);
    }
    // Reads the tip's own flag, whatever the state of its parents.
    bool TipShown() const { return bridge->objPopupTabInter->activeSelf(); }
    MainPopupBridge* bridge = nullptr;
};

platform::TestAdSettings NoOpenAd() {
    platform::TestAdSettings s = QuickAds();
    s.fill[static_cast<size_t>(platform::AdFormat::AppOpen)] = 0;
    return s;
}

TEST_F(TabTip, NotBeforeTheFirstInterstitialMayShow) {
    Start(NoOpenAd());
    SetUpBridge();
    // The interstitial is loaded by now, so only the opening twenty seconds can hold the tip back.
    AdvanceTo(10);
    ASSERT_TRUE(admob()->IsInter());
    bridge->CheckPopupTabInter();
    EXPECT_FALSE(TipShown());
    AdvanceTo(20.1);
    bridge->CheckPopupTabInter();
    EXPECT_TRUE(TipShown());
}

TEST_F(TabTip, NotWithinTheGapAfterAnInterstitial) {
    Start(NoOpenAd());
    SetUpBridge();
    AdvanceTo(25);
    ads()->ShowInter("popup_tab_inter");
    Advance(2.1);
    ASSERT_TRUE(CloseAd());
    // Time for the next interstitial to load, so the refusal comes from the gap and not from a
    // missing ad.
    Advance(1);
    ASSERT_TRUE(admob()->IsInter());
    bridge->CheckPopupTabInter();
    EXPECT_FALSE(TipShown());
}

TEST_F(TabTip, WithoutAnInterstitialReadyItAsksForOneInstead) {
    platform::TestAdSettings s = NoOpenAd();
    s.fill[static_cast<size_t>(platform::AdFormat::Interstitial)] = 0;
    Start(s);
    SetUpBridge();
    AdvanceTo(25);
    // A baseline, since earlier loads have already been counted.
    const int before = network->loadRequests(platform::AdFormat::Interstitial);
    bridge->CheckPopupTabInter();
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(network->loadRequests(platform::AdFormat::Interstitial), before + 1);
}

TEST_F(TabTip, NoTipPopupBuiltIsSkipped) {
    Start(NoOpenAd());
    SetUpBridge();
    // At 25 everything else allows the tip, so the call reaches the case of an empty reference and
    // must simply return.
    bridge->objPopupTabInter.reset();
    AdvanceTo(25);
    bridge->CheckPopupTabInter();
    EXPECT_FALSE(AdOnScreen());
}

}  // namespace
