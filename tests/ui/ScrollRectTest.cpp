/*
 * Drives a scrolling list with the pointer and checks how far its content moves, which buttons
 * still get clicks, and what is clipped. The content hangs from the top edge of the view, so its
 * anchoredPosition.y is the distance scrolled: 0 at the top and 600 at the end of the 1000-high
 * list in a 400-high view. A drag feeds that position, and later frames glide it on or spring it
 * back. One pixel is one unit and 60 steps are one second, so the figures can be compared
 * directly.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/ScrollRect.h"

namespace {

// A vertical list 600 x 400 on screen, with ten 100-high buttons in a 1000-high content.
struct ListWorld : UiWorld {
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    // Written with an equals sign because a member initializer cannot use plain parentheses, and
    // braces around 10, 0 would make a vector of two elements.
    std::vector<int> clicks = std::vector<int>(10, 0);

    ListWorld() {
        view = Panel("scroll", canvas, {0, 0}, {600, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = GameObject::Create("content", view);
        content = c->transform();
        // Anchors on the whole top edge with a top pivot make the width follow the view and let
        // the content grow downwards, so adding height does not shift the first item.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        scroll->content = Ref<RectTransform>(content);
        for (int i = 0; i < 10; ++i) {
            GameObject* b = Panel("item_" + std::to_string(i), c, {0, -50.0f - 100.0f * i}, {500, 90});
            // With the anchors on the content's top edge, the y given above counts down from
            // there: item 0 is centred at -50, item 1 at -150. At 90 high they leave gaps of 10.
            b->transform()->anchorMin = b->transform()->anchorMax = {0.5f, 1};
            b->AddComponent<Button>()->onClick.AddListener([this, i] { ++clicks[size_t(i)]; });
        }
        Step();
    }
    // The screen point of the middle of item i where it is now.
    glm::vec2 ItemAt(int i) {
        // The view's top is 200 above the canvas centre. Item 2 at rest lies at 200 - 50 - 200 =
        // -50. A point taken before scrolling is out of date afterwards, so ask again.
        float y = content->anchoredPosition.y;  // content top sits at the view top plus this
        return ScreenOf({0, 200 - 50 - 100.0f * i + y});
    }
};

TEST(ScrollView, ATapStillClicksTheButtonUnderIt) {
    ListWorld w;
    glm::vec2 p = w.ItemAt(2);
    w.Tap(p.x, p.y);
    EXPECT_EQ(w.clicks, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(w.content->anchoredPosition.y, 0);
}

TEST(ScrollView, ADragFromAButtonScrollsInsteadOfClicking) {
    ListWorld w;
    // Without inertia the content stays where the finger left it, and the distance can be checked
    // exactly.
    w.scroll->inertia = false;
    glm::vec2 p = w.ItemAt(3);
    w.Drag(p.x, p.y, 30, 250, 10);
    // The button travelled with the finger and is still under it, in view: still no click.
    EXPECT_EQ(w.host->eventSystem().Raycast(p + glm::vec2{30, 250}).gameObject->name, "item_3");
    EXPECT_EQ(w.clicks, std::vector<int>(10, 0));
    // Past the threshold the content follows the finger exactly; sideways is not a direction here.
    EXPECT_NEAR(w.content->anchoredPosition.y, 250, 1e-3);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition.x, 0);
}

TEST(ScrollView, ClippedItemsCannotBeTapped) {
    ListWorld w;
    glm::vec2 p = w.ItemAt(6);  // below the view: 200 - 650 = -450 < -200
    w.Tap(p.x, p.y);
    EXPECT_EQ(w.clicks, std::vector<int>(10, 0));
    w.scroll->SetVerticalNormalizedPosition(0);  // scrolled to the bottom
    w.Step();
    EXPECT_NEAR(w.content->anchoredPosition.y, 600, 1e-3);
    // Item 6 is now at 200 - 650 + 600 = 150, inside the view's -200 to 200.
    p = w.ItemAt(6);
    w.Tap(p.x, p.y);
    EXPECT_EQ(w.clicks[6], 1);
}

TEST(ScrollView, NormalizedPositionRunsFromBottomToTop) {
    ListWorld w;
    EXPECT_NEAR(w.scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
    // The setter moves the content at once, with no frame in between. The value is 1 - y / 600, so
    // 0.5 means 300.
    w.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(w.content->anchoredPosition.y, 300, 1e-3);
    EXPECT_NEAR(w.scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST(ScrollView, ReleasedWithSpeedItGlidesOnAndStops) {
    ListWorld w;
    glm::vec2 p = w.ItemAt(1);
    w.Down(p.x, p.y);
    for (int i = 1; i <= 6; ++i) w.Move(p.x, p.y + 40.0f * i);  // 40 pixels a frame
    float atRelease = w.content->anchoredPosition.y;
    w.Up(p.x, p.y + 240);
    // 40 pixels a frame are 2400 units a second; the low bound leaves room for smoothing of the
    // measured speed.
    EXPECT_GT(w.scroll->velocity.y, 500);
    w.Step(10);
    float later = w.content->anchoredPosition.y;
    EXPECT_GT(later, atRelease + 20) << "inertia carries it on";
    w.Step(600);
    // An exact comparison: a speed that only becomes very small does not pass, the glide has to
    // end.
    EXPECT_EQ(w.scroll->velocity, glm::vec2(0, 0));
    float rest = w.content->anchoredPosition.y;
    w.Step(10);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition.y, rest);
    EXPECT_LE(rest, 600 + 1e-3) << "it comes to rest inside its range";
}

TEST(ScrollView, PulledPastTheEndItSpringsBack) {
    ListWorld w;
    glm::vec2 p = w.ItemAt(1);
    w.Drag(p.x, p.y, 0, -300, 10);  // pulling the top down, past the start
    float pulled = w.content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300) << "elastic: it gives less than the finger moved";
    w.Step(120);
    // Two seconds are enough for the spring to come within half a unit of the start.
    EXPECT_NEAR(w.content->anchoredPosition.y, 0, 0.5);
}

TEST(ScrollView, ClampedStopsAtTheEnd) {
    ListWorld w;
    w.scroll->movementType = ScrollRect::MovementType::Clamped;
    glm::vec2 p = w.ItemAt(1);
    w.Drag(p.x, p.y, 0, -300, 10);
    EXPECT_NEAR(w.content->anchoredPosition.y, 0, 1e-3);
}

TEST(ScrollView, ContentIsClippedWhenDrawn) {
    ListWorld w;
    // Drops what was recorded while the world was built, so that only the next frame is looked at.
    w.recorder().draws.clear();
    w.Step();
    // The view is 600 x 400 around the screen centre: its items draw inside that clip only.
    bool sawClip = false;
    for (const RecordedDraw& d : w.recorder().draws)
        if (d.clip == platform::RectI{540 - 300, 960 - 200, 600, 400}) sawClip = true;
    EXPECT_TRUE(sawClip);
    EXPECT_GT(w.recorder().clippedCalls() + int(w.recorder().draws.size()), 0);
}

TEST(ScrollView, GridContentGrowsWithItsCells) {
    UiWorld w;
    GameObject* view = Panel("scroll", w.canvas, {0, 0}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = GameObject::Create("content", view);
    c->transform()->anchorMin = {0, 1};
    c->transform()->anchorMax = {1, 1};
    c->transform()->pivot = {0.5f, 1};
    c->transform()->sizeDelta = {0, 0};
    auto* grid = c->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {15, 12};
    grid->padding = RectOffset{10, 10, 10, 120};
    c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) Panel("cell_" + std::to_string(i), c, {0, 0}, {10, 10});
    scroll->content = Ref<RectTransform>(c->transform());
    // The grid and the fitter do their work during this frame, so the height is read only after
    // it. Three cells need 3 * 180 + 2 * 15 = 570 of the 580 units, a fourth would need 765, and
    // seven cells make three rows. The height is 694, which leaves 294 to scroll.
    w.Step();
    // Three cells a row fit in 600 - 20: three rows.
    EXPECT_NEAR(c->transform()->rect().height, 10 + 3 * 180 + 2 * 12 + 120, 1e-3);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(c->transform()->anchoredPosition.y, c->transform()->rect().height - 400, 1e-3);
}

}  // namespace
