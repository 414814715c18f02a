// Popup timing: entries and exits, the late completion callback, auto-hide, delays, destroy on
// hide, the lazy holder, and slide distances in canvas units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/StoreFixture.h"
#include "../ui/UiTestSupport.h"
#include "engine/Resources.h"
#include "ui/AnimationPopup.h"
#include "ui/CachePopup.h"

namespace {

// Fixed frame length for the timing checks: the 0.15 s entry takes nine frames.
constexpr double kDt = 1.0 / 60;

// A single popup on a canvas of its own, with a dim background and a content panel. Tests set the
// popup's fields while the root is still inactive, then call Show, so the entry starts with the
// final values. The world must stay where it was made, because the callbacks hold its address.
struct PopupWorld : UiWorld {
    GameObject* root;
    AnimationPopup* popup;
    // Callbacks in the order they came: "completed" from onCompleted, "animation" from
    // onAnimationCompleted, with + for a showing and - for a hide.
    std::vector<std::string> calls;

    // The window size w by h is in pixels, while the boxes below are laid out in canvas units and
    // stay the same for any window.
    explicit PopupWorld(PopupAnimationType type = PopupAnimationType::scale, int w = 1080, int h = 1920)
        : UiWorld(w, h) {
        root = Box("popup", canvas, {0, 0}, {1080, 1920});
        root->SetActive(false);  // built hidden, as popups are
        GameObject* dim = Panel("background", root, {0, 0}, {1080, 1920});
        GameObject* content = Panel("content", root, {0, 0}, {800, 600});
        popup = root->AddComponent<AnimationPopup>();
        popup->animationType = type;
        popup->background = Ref<Image>(dim->GetComponent<Image>());
        popup->content = Ref<RectTransform>(content->transform());
        popup->onCompleted = [this](bool s) { calls.push_back(s ? "completed+" : "completed-"); };
        popup->onAnimationCompleted = [this](bool s) { calls.push_back(s ? "animation+" : "animation-"); };
    }
    void Show() { root->SetActive(true); }
    void Seconds(double s) { engine.AdvanceSeconds(s, kDt); }
    int Count(const std::string& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
};

class Popups : public StoreTest {};

TEST_F(Popups, ACloseDuringTheEntryIsIgnored) {
    PopupWorld w;
    w.Show();
    w.Seconds(0.1);
    // At 0.1 s the entry, which lasts 0.15 s, is still running. The hide is dropped and not kept
    // for later: 0.5 s on, the popup is open at full scale.
    w.popup->OnHide();
    w.Seconds(0.5);
    EXPECT_TRUE(w.root->activeSelf()) << "still open";
    EXPECT_EQ(w.Count("completed-"), 0);
    EXPECT_FLOAT_EQ(w.popup->content->localScale.x, 1.0f);
}

TEST_F(Popups, AnEarlyCloseNeverFiresTheLateShowCallback) {
    PopupWorld w;
    w.Show();
    w.Seconds(0.3);  // entry done at 0.15; the callback would come at 0.65
    ASSERT_EQ(w.Count("completed+"), 1);
    w.popup->OnHide();
    // Runs to 1.3 s, well past the 0.65 s at which the show callback was due, so one left pending
    // would be counted. The hide still reports its own end once.
    w.Seconds(1.0);
    EXPECT_EQ(w.Count("animation+"), 0);
    EXPECT_EQ(w.Count("animation-"), 1);
    EXPECT_FALSE(w.root->activeSelf());
}

TEST_F(Popups, TheShowCallbackComesHalfASecondAfterTheEntry) {
    PopupWorld w;
    w.Show();
    // The entry ends at 0.15 s and the callback is due at 0.65 s, so the checks at 0.6 s and 0.7 s
    // lie on either side of it.
    w.Seconds(0.6);
    EXPECT_EQ(w.Count("animation+"), 0);
    w.Seconds(0.1);
    EXPECT_EQ(w.Count("animation+"), 1);
}

TEST_F(Popups, AutoHideAfterItsDurationUnlessHiddenOrShownAgainFirst) {
    {
        PopupWorld w;
        w.popup->showDuration = 2;
        w.Show();
        w.Seconds(1.9);
        EXPECT_TRUE(w.root->activeSelf());
        // The check at 2.3 s leaves room for the exit animation after the hide falls due at about
        // 2 s.
        w.Seconds(0.4);
        EXPECT_FALSE(w.root->activeSelf()) << "hid itself";
    }
    {
        PopupWorld w;
        w.popup->showDuration = 2;
        w.Show();
        w.Seconds(1.0);
        w.root->SetActive(false);  // shown again: the pending hide is cancelled and a new one set
        w.Show();
        // 2.5 s in all: the first showing's hide would have struck at about 2 s, while the second
        // showing, begun at 1 s, runs to about 3 s. The last check comes at 3.3 s.
        w.Seconds(1.5);
        EXPECT_TRUE(w.root->activeSelf());
        w.Seconds(0.8);
        EXPECT_FALSE(w.root->activeSelf());
    }
}

TEST_F(Popups, ADelayInitOnlyDelaysTheFirstShowingAlone) {
    PopupWorld w;
    w.popup->showDelay = 1;
    w.popup->delayInitOnly = true;
    w.Show();
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.popup->content->localScale.x, 0.0f) << "held hidden";
    EXPECT_FLOAT_EQ(w.popup->background->color.a, 0.0f);
    // 1.3 s in all, enough for the 1 s delay and the 0.15 s entry.
    w.Seconds(0.8);
    EXPECT_FLOAT_EQ(w.popup->content->localScale.x, 1.0f);
    w.popup->OnHide();
    w.Seconds(0.3);
    w.Show();
    // Long enough for the entry alone. If the delay applied again, the scale would still be 0.
    w.Seconds(0.2);
    EXPECT_FLOAT_EQ(w.popup->content->localScale.x, 1.0f) << "at once the second time";
}

TEST_F(Popups, DestroyOnHideFiresOnceAndIsGone) {
    PopupWorld w;
    w.popup->destroyOnHide = true;
    // The handle turns false once the object is destroyed. The plain root pointer must not be used
    // after that, so the check goes through the handle.
    Ref<GameObject> handle(w.root);
    w.Show();
    w.Seconds(0.3);
    w.popup->OnHide();
    w.Seconds(0.5);
    EXPECT_FALSE(handle);
    EXPECT_EQ(w.Count("completed-"), 1);
    // The popup is gone before the late callback could come, so code that must run after a
    // destroying hide belongs in onCompleted.
    EXPECT_EQ(w.Count("animation-"), 0);
}

TEST_F(Popups, SlidesAwayByTheCanvasNotTheWindow) {
    // A small window: 540 x 960 pixels show the same 1080 x 1920 canvas units.
    for (auto type : {PopupAnimationType::moveLeft, PopupAnimationType::moveDown}) {
        PopupWorld w(type, 540, 960);
        w.Show();
        w.Seconds(0.3);
        // The slide covers one canvas height downwards or two canvas widths sideways. Distances
        // taken from the 540 x 960 window would come out at half: 960 and 1080.
        EXPECT_FLOAT_EQ(w.popup->hidePositionY, -1920.0f);
        EXPECT_FLOAT_EQ(std::fabs(w.popup->hidePositionX), 2160.0f);
        w.popup->OnHide();
        // Half of the 0.15 s exit, so the content should be half way along: 1080 of 2160 units to
        // the left, or 960 of 1920 down.
        w.Seconds(0.075);  // half way out
        const glm::vec3 p = w.popup->content->localPosition();
        if (type == PopupAnimationType::moveLeft) EXPECT_NEAR(p.x, -1080.0f, 40.0f);
        else EXPECT_NEAR(p.y, -960.0f, 40.0f);
    }
}

TEST_F(Popups, AHolderBuildsItsPopupOnceAndHidesWithIt) {
    int built = 0;
    // The builder counts its calls in a local variable by reference, so it must be unregistered
    // before the test returns.
    Resources::Register("Popups/TestHeld", [&built](GameObject* parent) {
        ++built;
        GameObject* root = GameObject::Create("TestHeld", parent);
        GameObject* content = GameObject::Create("content", root);
        auto* a = root->AddComponent<AnimationPopup>();
        a->content = Ref<RectTransform>(content->transform());
        a->animationType = PopupAnimationType::scale;
        return root;
    });
    UiWorld w;
    GameObject* holderGo = Box("popupCacheTest", w.canvas, {0, 0}, {1080, 1920});
    holderGo->SetActive(false);
    auto* holder = holderGo->AddComponent<CachePopup>();
    // The name goes without the "Popups/" folder, which resourcePath adds, and is set before the
    // holder is first activated.
    holder->popupFileName = "TestHeld";
    // The first round builds the popup, the second must show the kept one again, so built ends at
    // 1.
    for (int i = 0; i < 2; ++i) {
        holderGo->SetActive(true);
        w.engine.AdvanceSeconds(0.3);
        ASSERT_TRUE(holder->objCache);
        EXPECT_TRUE(holder->objCache->activeSelf());
        // Hiding goes through the holder: the popup plays its exit first, and the holder is
        // inactive when checked 0.3 s later.
        holder->OnHide();
        w.engine.AdvanceSeconds(0.3);
        EXPECT_FALSE(holderGo->activeSelf()) << "the holder hides when the exit ends";
    }
    EXPECT_EQ(built, 1);
    EXPECT_EQ(holder->resourcePath(), "Popups/TestHeld");
    holder->checkTablet = true;
    EXPECT_EQ(holder->resourcePath(), "Popups/tablet_TestHeld");
    // A popup whose resource is missing: the holder stays down and nothing breaks.
    GameObject* missingGo = Box("popupCacheMissing", w.canvas, {0, 0}, {10, 10});
    missingGo->SetActive(false);
    missingGo->AddComponent<CachePopup>()->popupFileName = "NotBuiltYet";
    missingGo->SetActive(true);
    w.Step();
    EXPECT_FALSE(missingGo->activeSelf());
    Resources::ClearForTests();
}

}  // namespace
