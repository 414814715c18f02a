// Taps that arrive in the same frame as the tap whose handler destroyed their target.
#include <gtest/gtest.h>

#include "Handlers.h"
#include "UiTestSupport.h"
#include "engine/Button.h"

namespace {

// Presses and releases at a screen point `taps` times, all dispatched in one frame.
void TapsInOneFrame(UiWorld& w, glm::vec2 at, int taps) {
    for (int i = 0; i < taps; ++i) {
        w.host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, at.x, at.y));
        w.host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, at.x, at.y));
    }
    w.Step();
}

TEST(PointerAndDestroy, ASecondTapInTheSameFrameDoesNotReachADestroyedButton) {
    UiWorld w;
    GameObject* under = Panel("under", w.canvas, {0, 0}, {600, 600});
    auto* behind = under->AddComponent<Clicks>();
    GameObject* reward = Panel("reward", w.canvas, {0, 0}, {300, 120});
    int claims = 0;
    reward->AddComponent<Button>()->onClick.AddListener([&] {
        ++claims;
        Destroy(reward);  // a claim button that goes once it is used
    });
    w.Step();
    TapsInOneFrame(w, ScreenOf({0, 0}), 2);
    EXPECT_EQ(claims, 1) << "one reward, one claim";
    EXPECT_EQ(behind->clicks, 1) << "the second tap falls through to what lies beneath";
}

TEST(PointerAndDestroy, ADestroyedHandlerComponentGetsNoMoreEvents) {
    UiWorld w;
    GameObject* popup = Panel("popup", w.canvas, {0, 0}, {300, 300});
    auto* close = popup->AddComponent<Clicks>();
    auto* parentHandler = w.canvas->AddComponent<Clicks>();
    w.Step();
    w.Tap(540, 960);
    ASSERT_EQ(close->clicks, 1);
    Destroy(close);  // the component alone; the picture stays until the end of the frame
    w.host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerDown, 540, 960));
    w.host->Inject(platform::InputEvent::Pointer(platform::InputType::PointerUp, 540, 960));
    Ref<Clicks> gone(close);
    w.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(parentHandler->clicks, 1) << "the event bubbles past the component that is going";
}

TEST(PointerAndDestroy, ARaycastSkipsWhatWaitsForDestruction) {
    UiWorld w;
    GameObject* back = Panel("back", w.canvas, {0, 0}, {400, 400});
    GameObject* front = Panel("front", w.canvas, {0, 0}, {200, 200});
    w.Step();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->Raycast(ScreenOf({0, 0})).gameObject.get(), front);
    Destroy(front);
    EXPECT_EQ(es->Raycast(ScreenOf({0, 0})).gameObject.get(), back);
    for (const RaycastResult& r : es->RaycastAll(ScreenOf({0, 0}))) EXPECT_NE(r.gameObject.get(), front);
}

}  // namespace
