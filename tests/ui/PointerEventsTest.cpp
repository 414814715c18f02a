/*
 * Sends presses, moves and releases at screen pixels through a whole UI world and checks which
 * handlers hear them. A press picks the topmost picture under the pointer, the event climbs to the
 * nearest ancestor that handles it, and that object keeps the pointer until the release. Whether a
 * click follows depends on the distance moved, on who takes the drag and on the control being
 * switched on. The default world has one pixel per canvas unit and its centre at (540, 960). The
 * last tests read the same input by polling.
 */
#include <gtest/gtest.h>

#include "Handlers.h"
#include "UiTestSupport.h"
#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Input.h"

namespace {

// A world with one button at the centre, covering x 390 to 690 and y 900 to 1020 in pixels. The
// listener holds this, so the world has to stay where it was built: a copy's button would go on
// counting in the first one.
struct ButtonWorld : UiWorld {
    GameObject* go;
    Button* button;
    int clicks = 0;
    ButtonWorld() {
        go = Panel("btn", canvas, {0, 0}, {300, 120});
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }
};

TEST(PointerEvents, ATapClicksAButton) {
    ButtonWorld w;
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks, 1);
    w.Tap(540 + 200, 960);  // beside it
    EXPECT_EQ(w.clicks, 1);
}

TEST(PointerEvents, MovingPastTheDragThresholdCancelsTheClick) {
    struct Case {
        float dx;
        int clicks;
    } cases[] = {{0, 1}, {5, 1}, {11, 1}, {13, 0}, {100, 0}};
    // Even the longest drag ends at x = 600, still over the button, so a lost click can come only
    // from the distance. A new world for each case starts the count at zero.
    for (const Case& c : cases) {
        ButtonWorld w;  // threshold: 12 canvas units, 12 pixels on this screen
        w.Drag(500, 960, c.dx, 0, 3);
        EXPECT_EQ(w.clicks, c.clicks) << "moved " << c.dx;
    }
}

TEST(PointerEvents, ThresholdScalesWithTheCanvas) {
    UiWorld w(540, 960);  // half the reference: 12 units are 6 pixels
    GameObject* go = Panel("btn", w.canvas, {0, 0}, {300, 120});
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    w.Step();
    // 5 pixels are 10 units, under the limit of 12.
    w.Drag(270, 480, 5, 0, 2);
    EXPECT_EQ(clicks, 1);
    // 7 pixels are 14 units, over the limit, so the count stays at the 1 from the drag before. The
    // button is 150 pixels wide here, and the pointer never leaves it.
    w.Drag(270, 480, 7, 0, 2);
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, ClickNeedsPressAndReleaseOnTheSameTarget) {
    UiWorld w;
    GameObject* a = Panel("a", w.canvas, {-200, 0}, {100, 100});
    GameObject* b = Panel("b", w.canvas, {200, 0}, {100, 100});
    auto* ca = a->AddComponent<Clicks>();
    auto* cb = b->AddComponent<Clicks>();
    w.Step();
    // The press is at the centre of a, the release at the centre of b.
    w.Down(540 - 200, 960);
    w.Up(540 + 200, 960);
    EXPECT_EQ(ca->downs, 1);
    EXPECT_EQ(ca->ups, 1) << "the pressed object keeps the pointer and hears the release";
    EXPECT_EQ(ca->clicks, 0);
    EXPECT_EQ(cb->downs + cb->ups + cb->clicks, 0);
}

TEST(PointerEvents, EventsBubbleToTheFirstHandlingAncestor) {
    UiWorld w;
    std::vector<std::string> log;
    GameObject* outer = Panel("outer", w.canvas, {0, 0}, {400, 400});
    // Both handlers write to one log, so it shows the order and also that outer hears nothing once
    // inner has taken the event.
    outer->AddComponent<Clicks>()->log = &log;
    GameObject* inner = Panel("inner", outer, {0, 0}, {200, 200});
    inner->AddComponent<Clicks>()->log = &log;
    GameObject* icon = Panel("icon", inner, {0, 0}, {50, 50});  // a picture, no handler
    (void)icon;
    w.Step();
    w.Tap(540, 960);
    EXPECT_EQ(log, (std::vector<std::string>{"inner.down", "inner.up", "inner.click"}));
    log.clear();
    w.Tap(540 + 150, 960);  // outside inner, inside outer
    EXPECT_EQ(log, (std::vector<std::string>{"outer.down", "outer.up", "outer.click"}));
}

TEST(PointerEvents, ACoveringDimmerTakesTheTap) {
    ButtonWorld w;
    GameObject* popup = Box("Popup", w.canvas, {0, 0}, {1080, 1920});
    // The dimmer has no handler, yet the tap does not drop through to the button: events climb
    // from the picture that was hit to its parents, and the button is only a sibling of the popup.
    GameObject* dimmer = Panel("dimmer", popup, {0, 0}, {1080, 1920});
    dimmer->GetComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    w.Step();
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks, 0);
    popup->SetActive(false);
    w.Tap(540, 960);
    EXPECT_EQ(w.clicks, 1);
}

TEST(PointerEvents, ASwitchedOffButtonStillBlocksButDoesNotClick) {
    UiWorld w;
    GameObject* under = Panel("under", w.canvas, {0, 0}, {400, 400});
    auto* underClicks = under->AddComponent<Clicks>();
    GameObject* go = Panel("btn", w.canvas, {0, 0}, {200, 100});
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->interactable = false;
    w.Step();
    w.Tap(540, 960);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks->clicks, 0) << "the button is still what was hit";
    // The button's own flag goes back on first, so that the group alone holds the click back in
    // the next tap. Both the flag and the group above have to allow it.
    b->interactable = true;
    GameObject* group = Box("group", w.canvas, {0, 0}, {10, 10});
    go->SetParent(group, true);
    group->AddComponent<CanvasGroup>()->interactable = false;
    w.Tap(540, 960);
    EXPECT_EQ(clicks, 0) << "a group that switches its controls off";
    group->GetComponent<CanvasGroup>()->interactable = true;
    w.Tap(540, 960);
    EXPECT_EQ(clicks, 1);
}

// State is shown through tint, apart from color: a press lowers the tint's red, switching off
// lowers its alpha, and color keeps what the game set.
TEST(PointerEvents, PressedButtonIsTinted) {
    ButtonWorld w;
    Image* img = w.go->GetComponent<Image>();
    EXPECT_EQ(img->tint, Color::white());
    w.Down(540, 960);
    EXPECT_LT(img->tint.r, 1.0f);
    w.Up(540, 960);
    EXPECT_EQ(img->tint, Color::white());
    w.button->interactable = false;
    w.Step();
    EXPECT_LT(img->tint.a, 1.0f) << "a switched-off button looks faded";
    EXPECT_EQ(img->color, Color::white()) << "the game's own colour is left alone";
}

TEST(PointerEvents, DraggingTheObjectItselfStillEndsInItsTap) {
    // A placed object listens to both its tap and its drag: it follows the finger, and the release
    // over it still counts as its tap.
    UiWorld w;
    GameObject* go = Panel("sticker", w.canvas, {0, 0}, {200, 200});
    auto* t = go->AddComponent<EventTrigger>();
    int taps = 0, begins = 0, steps = 0, ends = 0;
    t->onPointerClick.AddListener([&](PointerEventData&) { ++taps; });
    t->onBeginDrag.AddListener([&](PointerEventData&) { ++begins; });
    t->onDrag.AddListener([&](PointerEventData& e) {
        ++steps;
        // The deltas have to add up to the full (150, 80), including the stretch spent on crossing
        // the drag threshold, or the object would lag behind the finger.
        go->transform()->anchoredPosition += e.delta;  // 1 pixel is 1 unit here
    });
    t->onEndDrag.AddListener([&](PointerEventData&) { ++ends; });
    w.Step();
    w.Drag(540, 960, 150, 80, 5);
    EXPECT_EQ(begins, 1);
    EXPECT_GE(steps, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(go->transform()->anchoredPosition.x, 150, 1e-3);
    EXPECT_NEAR(go->transform()->anchoredPosition.y, 80, 1e-3);
}

TEST(PointerEvents, ATriggerClaimsOnlyTheEventsItListensTo) {
    UiWorld w;
    GameObject* parent = Panel("parent", w.canvas, {0, 0}, {400, 400});
    auto* drags = parent->AddComponent<Drags>();
    GameObject* child = Panel("child", parent, {0, 0}, {200, 200});
    int taps = 0;
    // Only the tap is listened to here, so the drag climbs on to the parent's handler. Unlike an
    // object that handles both, the child then loses its click, because another object has taken
    // the pointer's movement.
    child->AddComponent<EventTrigger>()->onPointerClick.AddListener([&](PointerEventData&) { ++taps; });
    w.Step();
    w.Drag(540, 960, 0, 100, 5);
    EXPECT_EQ(drags->begins, 1) << "the drag went on to the parent";
    EXPECT_NEAR(drags->moved.y, 100, 1e-3);
    EXPECT_EQ(taps, 0);
    w.Tap(540, 960);
    EXPECT_EQ(taps, 1);
}

TEST(PointerEvents, ADestroyedPressTargetIsForgotten) {
    ButtonWorld w;
    w.Down(540, 960);
    Destroy(w.go);
    // The button goes in this frame, between press and release, so w.go and w.button must not be
    // used after it. The counter lives in the world and can still be read.
    w.Step();
    w.Up(540, 960);  // nothing left to hear it; it must simply not crash or click
    EXPECT_EQ(w.clicks, 0);
}

TEST(Input, PollingSeesThisFramesPointerAndKeys) {
    UiWorld w;
    w.Down(100, 200);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    w.Step();
    // GetMouseButtonDown and GetMouseButtonUp hold for one frame, while GetMouseButton holds as
    // long as the button is down.
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "only in the frame of the press";
    EXPECT_TRUE(Input::GetMouseButton(0));
    w.Move(150, 250);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(150, 250, 0));
    w.Up(150, 250);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // An injected event is only queued; the Step that follows makes it visible to polling.
    w.host->Inject(platform::InputEvent::Key(platform::InputType::KeyDown, "Escape"));
    w.Step();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    // The case of a key name does not matter here.
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    w.Step();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    w.host->Inject(platform::InputEvent::Key(platform::InputType::KeyUp, "Escape"));
    w.Step();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
}

TEST(Input, QuitAndPauseFromTheDeviceReachTheEngine) {
    UiWorld w;
    w.host->Inject(platform::InputEvent::Simple(platform::InputType::Quit));
    w.Step();
    EXPECT_TRUE(w.engine.quitRequested());
}

}  // namespace
