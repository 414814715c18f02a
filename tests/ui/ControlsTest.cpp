/*
 * Drives a slider and a scroll list with simulated pointer input, and loads sprites from the built
 * art. Pointer positions are screen pixels, with the canvas centre at (540, 960). The slider tests
 * share a small world that lays out the control and records each value it reports, which lets them
 * check the value, the notifications and the moved parts together.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"

namespace {

// A 400-wide slider at the screen centre with a fill and a handle.
struct SliderWorld : UiWorld {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    // Values passed to onValueChanged, in order; its length shows how often the slider reported a
    // change.
    std::vector<float> heard;
    SliderWorld() {
        GameObject* go = Panel("sldHair", canvas, {0, 0}, {400, 40});
        slider = go->AddComponent<Slider>();
        GameObject* area = Box("Fill Area", go, {0, 0}, {0, 0});
        // The fill area takes the slider's full width, so the fill's right anchor equals the
        // slider's normalized value.
        area->transform()->StretchToParent();
        GameObject* f = Panel("Fill", area, {0, 0}, {0, 0});
        // With no size of its own, the fill is as large as its anchors make it, and the slider
        // moves those.
        f->transform()->sizeDelta = {0, 0};
        fill = f->transform();
        GameObject* handleArea = Box("Handle Slide Area", go, {0, 0}, {0, 0});
        handleArea->transform()->StretchToParent();
        GameObject* h = Panel("Handle", handleArea, {0, 0}, {40, 40});
        handle = h->transform();
        handle->sizeDelta = {40, 0};
        slider->fillRect = Ref<RectTransform>(fill);
        slider->handleRect = Ref<RectTransform>(handle);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        // One frame lays out the controls, so pointer positions can be matched to them from the
        // first press.
        Step();
    }
};

// The slider covers pixels 340 to 740. Pressing at 640 gives 300 / 400 = 0.75, moving to 440 gives
// 0.25, and far to the left the value stops at 0.
TEST(Slider, PressAndDragSetTheValueUnderThePointer) {
    SliderWorld w;
    w.Down(540 + 100, 960);  // three quarters along
    EXPECT_NEAR(w.slider->value(), 0.75f, 1e-4);
    w.Move(540 - 100, 965);  // a slider follows at once, no drag threshold
    EXPECT_NEAR(w.slider->value(), 0.25f, 1e-4);
    w.Move(540 - 900, 965);  // far past the end
    EXPECT_FLOAT_EQ(w.slider->value(), 0);
    w.Up(540 - 900, 965);
    // One report for the press and one for each move. Letting go at the last position changes
    // nothing and so adds none.
    EXPECT_EQ(w.heard.size(), 3u);
    w.Step();
    EXPECT_FLOAT_EQ(w.fill->anchorMax.x, 0);
    EXPECT_FLOAT_EQ(w.handle->anchorMin.x, 0);
}

// Setting 0.5 twice is heard once, and 7 is cut to the upper limit of 1 before it is reported.
TEST(Slider, ValuesAreClampedAndReportedOnlyWhenChanged) {
    SliderWorld w;
    w.slider->SetValue(0.5f);
    w.slider->SetValue(0.5f);
    w.slider->SetValue(7);
    EXPECT_FLOAT_EQ(w.slider->value(), 1);
    EXPECT_EQ(w.heard, (std::vector<float>{0.5f, 1}));
    // The silent setter skips the listeners but still moves the fill, so the picture can't fall
    // behind the value.
    w.slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(w.heard.size(), 2u);
    EXPECT_NEAR(w.fill->anchorMax.x, 0.2f, 1e-5) << "the fill follows the value";
    w.slider->minValue = 0;
    w.slider->maxValue = 10;
    w.slider->wholeNumbers = true;
    // With whole numbers on, 3.6 rounds to 4, and 4 on a range of 0 to 10 is 0.4 normalized.
    w.slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(w.slider->value(), 4);
    EXPECT_NEAR(w.slider->normalizedValue(), 0.4f, 1e-5);
}

// A press at the three-quarter mark would give 0.75 on a working slider; here the value stays 0
// and no listener hears anything.
TEST(Slider, ASwitchedOffSliderDoesNotMove) {
    SliderWorld w;
    w.slider->interactable = false;
    w.Down(540 + 100, 960);
    w.Up(540 + 100, 960);
    EXPECT_FLOAT_EQ(w.slider->value(), 0);
    EXPECT_TRUE(w.heard.empty());
}

TEST(ScrollView, HorizontalListsDragSideways) {
    UiWorld w;
    GameObject* view = Panel("tabs", w.canvas, {0, 0}, {600, 150});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // Without inertia the content stops where the drag ends, which makes an exact position
    // testable.
    scroll->inertia = false;
    GameObject* c = GameObject::Create("content", view);
    RectTransform* content = c->transform();
    // Anchored to the view's left edge and stretched over its height, so anchoredPosition.x is the
    // scroll offset itself and starts at 0.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1800, 0};
    scroll->content = Ref<RectTransform>(content);
    w.Step();
    // The drag also goes 30 pixels vertically, which must have no effect because vertical
    // scrolling is off.
    w.Drag(540, 960, -400, 30, 8);
    EXPECT_NEAR(content->anchoredPosition.x, -400, 1e-3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // 1800 units of content in a 600-unit view leave 1200 to scroll, so moving 400 gives one
    // third.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 400.0f / 1200.0f, 1e-4);
}

TEST(Sprite, PicturesOfTheBuiltArtLoadOnceWithTheirCanvas) {
    UiWorld w;
    SpritePtr a = Sprite::Load("ui_coin");
    ASSERT_TRUE(a) << "the art is built with the tests";
    // Compares the pointers, not the contents: a second load must return the same sprite object.
    EXPECT_EQ(Sprite::Load("ui_coin"), a) << "one picture, shared";
    // The coin's canvas is larger than its visible pixels: the trim is remembered.
    glm::vec2 native = a->nativeSize();
    Rect tr = a->textureRect();
    EXPECT_GE(native.x, tr.width);
    EXPECT_GE(native.y, tr.height);
    EXPECT_GE(tr.x, 0);
    // Together with the checks above, this keeps the trimmed rectangle within the width of the
    // sprite's full canvas.
    EXPECT_LE(tr.xMax(), native.x);
    // An unknown name gives null rather than an exception, so callers have to check the result.
    EXPECT_EQ(Sprite::Load("no_such_picture"), nullptr);
    SpritePtr sliced = Sprite::Load("ui_button_pink");
    ASSERT_TRUE(sliced);
    EXPECT_TRUE(sliced->hasBorder());
}

}  // namespace
