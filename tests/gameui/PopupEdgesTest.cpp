// Popup timing beyond the basics: a hide cancels the pending auto-hide, the "none" type shows and
// hides at once with its callbacks, the start callback comes for both ways, a slide to the right
// comes from the right, and a holder shown while up replays the entry of the popup it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "engine/Resources.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"
#include "ui/MainPopupBridge.h"

namespace {

struct EdgeWorld : UiWorld {
    GameObject* root;
    GameObject* content;
    AnimationPopup* popup;
    std::vector<std::string> calls;

    explicit EdgeWorld(PopupAnimationType type) {
        root = Box("popup", canvas, {0, 0}, {1080, 1920});
        root->SetActive(false);
        content = Panel("content", root, {0, 0}, {800, 600});
        popup = root->AddComponent<AnimationPopup>();
        popup->animationType = type;
        popup->content = Ref<RectTransform>(content->transform());
        popup->onCompleted = [this](bool s) { calls.push_back(s ? "completed+" : "completed-"); };
        popup->onAnimationCompleted = [this](bool s) { calls.push_back(s ? "animation+" : "animation-"); };
        popup->onAnimationStart = [this](bool s) { calls.push_back(s ? "start+" : "start-"); };
    }
    void Seconds(double s) { engine.AdvanceSeconds(s, 1.0 / 60); }
};

class PopupEdges : public StoreTest {};

TEST_F(PopupEdges, AHideCancelsThePendingAutoHide) {
    EdgeWorld w(PopupAnimationType::scale);
    w.popup->showDuration = 2;
    w.root->SetActive(true);
    w.Seconds(1.0);
    w.popup->OnHide();
    w.Seconds(0.5);
    ASSERT_FALSE(w.root->activeSelf());
    w.root->SetActive(true);  // shown again at 1.5 s: the first showing's hide (due at 2 s) is gone
    w.Seconds(1.0);
    EXPECT_TRUE(w.root->activeSelf()) << "still up 1 s into the second showing";
    w.Seconds(1.3);
    EXPECT_FALSE(w.root->activeSelf()) << "its own auto-hide";
}

TEST_F(PopupEdges, TheNoneTypeShowsAndHidesAtOnce) {
    EdgeWorld w(PopupAnimationType::none);
    w.root->SetActive(true);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start+", "completed+", "animation+"}));
    EXPECT_TRUE(w.popup->isAnimationCompleted);
    w.calls.clear();
    w.popup->OnHide();  // no entry runs, so the hide is taken at once
    EXPECT_FALSE(w.root->activeSelf());
    EXPECT_EQ(w.calls, (std::vector<std::string>{"start-", "completed-", "animation-"}));
}

TEST_F(PopupEdges, TheStartCallbackComesBeforeEachEntryAndExit) {
    EdgeWorld w(PopupAnimationType::moveDown);
    w.root->SetActive(true);
    ASSERT_FALSE(w.calls.empty());
    EXPECT_EQ(w.calls.front(), "start+");
    w.Seconds(0.3);
    w.calls.clear();
    w.popup->OnHide();
    ASSERT_FALSE(w.calls.empty());
    EXPECT_EQ(w.calls.front(), "start-");
    w.Seconds(0.3);
    EXPECT_EQ(w.calls.back(), "animation-");
}

TEST_F(PopupEdges, SlidesComeFromTheirSide) {
    struct Case {
        PopupAnimationType type;
        float sign;
    };
    for (const Case& c : {Case{PopupAnimationType::moveLeft, -1}, Case{PopupAnimationType::moveRight, 1}}) {
        EdgeWorld w(c.type);
        w.root->SetActive(true);
        w.Seconds(0.075);  // half way in
        const float x = w.content->transform()->localPosition().x;
        EXPECT_GT(x * c.sign, 500.0f) << "still on its side";
        w.Seconds(0.2);
        EXPECT_FLOAT_EQ(w.content->transform()->localPosition().x, 0.0f);
    }
}

TEST_F(PopupEdges, AHolderShownAgainReplaysTheEntryOfItsPopup) {
    int built = 0;
    Resources::Register("Popups/EdgeHeld", [&built](GameObject* parent) {
        ++built;
        GameObject* root = GameObject::Create("EdgeHeld", parent);
        GameObject* content = GameObject::Create("content", root);
        auto* a = root->AddComponent<AnimationPopup>();
        a->content = Ref<RectTransform>(content->transform());
        a->animationType = PopupAnimationType::scale;
        return root;
    });
    UiWorld w;
    GameObject* holderGo = Box("popupCacheEdge", w.canvas, {0, 0}, {1080, 1920});
    holderGo->SetActive(false);
    auto* holder = holderGo->AddComponent<CachePopup>();
    holder->popupFileName = "EdgeHeld";
    MainPopupBridge::Show(holder);
    w.engine.AdvanceSeconds(0.3);
    ASSERT_TRUE(holder->popupAnimation);
    MainPopupBridge::Show(holder);  // shown again while up
    w.Step();
    EXPECT_FALSE(holder->popupAnimation->isAnimationCompleted) << "the entry plays again";
    w.engine.AdvanceSeconds(0.3);
    EXPECT_TRUE(holder->popupAnimation->isAnimationCompleted);
    EXPECT_EQ(built, 1);
    Resources::ClearForTests();
}

}  // namespace
