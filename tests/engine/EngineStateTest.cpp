// Two engines, one after the other and one inside the other's lifetime: neither sees the other's
// clocks, queue, registries, local clock or random source, and the current engine and event system
// never point at a freed one.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Layout.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Random.h"
#include "engine/Screen.h"

namespace {

// The length of frame that StepFrames uses too: 60 of them at a time scale of 0.5 bring Time::time
// to 0.5.
constexpr double kDt = 1.0 / 60;

TEST(EngineState, TheCurrentEngineIsNeverAFreedOne) {
    {  // torn down out of creation order
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        EXPECT_EQ(Engine::Current(), b.get());
        // a is not the current engine, so its end must leave the pointer at b.
        a.reset();
        EXPECT_EQ(Engine::Current(), b.get());
        GameObject* go = GameObject::Create("made after the first went");
        EXPECT_EQ(go->parent(), nullptr);
        EXPECT_EQ(b->rootObjects().size(), 1u);
        b.reset();
        // b was made while a was current. Handing back to a without checking that it still lives
        // would leave a freed pointer here.
        EXPECT_EQ(Engine::Current(), nullptr);
    }
    {  // the usual replacement of a live engine
        auto engine = std::make_unique<Engine>();
        Engine* first = engine.get();
        // The new engine is built before the assignment destroys the old one, so the old
        // destructor runs while its successor is current and must not clear or restore anything.
        engine = std::make_unique<Engine>();
        EXPECT_NE(Engine::Current(), nullptr);
        EXPECT_EQ(Engine::Current(), engine.get());
        (void)first;
        engine.reset();
        EXPECT_EQ(Engine::Current(), nullptr);
    }
    {  // an inner engine gone hands back to the outer one
        Engine outer;
        {
            Engine inner;
            EXPECT_EQ(Engine::Current(), &inner);
        }
        EXPECT_EQ(Engine::Current(), &outer);
    }
}

TEST(EngineState, TheCurrentEventSystemIsNeverAFreedOne) {
    auto a = std::make_unique<EventSystem>();
    auto b = std::make_unique<EventSystem>();
    EXPECT_EQ(EventSystem::current(), b.get());
    a.reset();
    EXPECT_EQ(EventSystem::current(), b.get());
    // The same rule as for engines: a went first, so nothing is left to fall back on.
    b.reset();
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto c = std::make_unique<EventSystem>();
    c = std::make_unique<EventSystem>();
    EXPECT_EQ(EventSystem::current(), c.get());
    c.reset();
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST(EngineState, WorkPostedUnderOneEngineNeverRunsInAnother) {
    int ran = 0;
    {
        Engine a;
        MainThreadDispatcher::Enqueue([&] { ++ran; });
    }  // a goes with its queue
    {
        Engine b;
        b.StepFrames(2);
        EXPECT_EQ(ran, 0) << "posted under an engine that is gone";
    }
    Engine outer;
    // The poster stays bound to the engine that is current at this call, while Enqueue goes to
    // whichever is current when it is called. That is how work reaches outer from inside inner's
    // lifetime.
    auto postToOuter = MainThreadDispatcher::Poster();
    MainThreadDispatcher::Enqueue([&] { ran += 10; });
    {
        Engine inner;
        postToOuter([&] { ran += 100; });
        inner.StepFrames(2);
        EXPECT_EQ(ran, 0) << "the inner engine runs only its own queue";
    }
    outer.Step(kDt);
    // The amounts 1, 10 and 100 show which jobs ran: 110 means both of outer's ran once and the
    // one posted under a never did.
    EXPECT_EQ(ran, 110);
}

TEST(EngineState, EachEngineHasItsOwnClock) {
    Engine a;
    Time::timeScale = 0.5f;
    a.StepFrames(60);
    EXPECT_NEAR(Time::time, 0.5, 1e-3);
    {
        Engine b;  // a second engine does not reset the first one's time scale
        // The names in Time look global but read the current engine's clock, and making b has just
        // made it current.
        EXPECT_EQ(Time::time, 0.0f);
        EXPECT_EQ(Time::timeScale, 1.0f);
        b.StepFrames(30);
        EXPECT_EQ(Time::frameCount, 30);
        // Stepping a makes it current again, so Time now reads a's values: 60 more frames at half
        // speed add 0.5 to the 0.5 it had.
        a.StepFrames(60);
        EXPECT_NEAR(Time::time, 1.0, 1e-3) << "a's own scale and time";
        EXPECT_EQ(Time::frameCount, 120);
        b.Step(kDt);
        // b goes on from its own 30, untouched by the frames a ran in between.
        EXPECT_EQ(Time::frameCount, 31);
        EXPECT_NEAR(Time::unscaledTime, 31 * kDt, 1e-4);
    }
    EXPECT_EQ(Time::timeScale, 0.5f);
}

TEST(EngineState, EachEngineHasItsOwnLocalClock) {
    const DateTime start = *DateTime::Parse("2026-01-15T09:00");
    Engine a;
    LocalClock::SetStart(start);
    a.AdvanceSeconds(10);
    Engine b;
    EXPECT_NE(DateTime::Now(), start.AddSeconds(10)) << "b runs on the real clock";
    const DateTime other = *DateTime::Parse("2026-11-05T20:00");
    LocalClock::SetStart(other);
    b.AdvanceSeconds(60);
    // Needed to make a current again before Now() is read. The answer is a's start plus its own 10
    // s, without b's 60.
    a.Step(kDt);
    EXPECT_EQ(DateTime::Now(), start.AddSeconds(10)) << "b's setting leaves a's clock alone";
    b.Step(kDt);
    EXPECT_EQ(DateTime::Now(), other.AddSeconds(60));
}

TEST(EngineState, EachEngineHasItsOwnRandomSource) {
    auto draws = [](int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(Random::Range(0, 1000000));
        return v;
    };
    std::vector<int> alone;
    {
        Engine ref;
        Random::InitState(7);
        // The reference: six draws in a row from seed 7. Below, the same six are taken as three
        // and three, with another engine drawing in between.
        alone = draws(6);
    }
    Engine a;
    Random::InitState(7);
    std::vector<int> mixed = draws(3);
    {
        Engine b;
        Random::InitState(99);
        draws(50);  // b's draws leave a's sequence alone
        // Switches back to a; without it the last three draws would come from b's sequence.
        a.Step(kDt);
        auto rest = draws(3);
        mixed.insert(mixed.end(), rest.begin(), rest.end());
    }
    EXPECT_EQ(mixed, alone);
}

TEST(EngineState, CamerasCanvasesAndLayoutsBelongToTheirEngine) {
    Engine a;
    GameObject* camGo = GameObject::Create("camera");
    Camera* cam = camGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    GameObject* canvasGo = GameObject::Create("canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* row = GameObject::Create("row", canvasGo);
    row->AddComponent<GridLayoutGroup>();
    GameObject* cell = GameObject::Create("cell", row);
    // Marker values that a layout pass or a canvas refresh would overwrite, so finding them
    // unchanged shows that b never touched a's objects.
    cell->transform()->anchoredPosition = {123, 45};
    canvasGo->transform()->sizeDelta = {7, 7};
    Camera* fallbackOfA = nullptr;
    {
        Engine b;
        Camera* seenByB = Camera::main();
        EXPECT_NE(seenByB, cam) << "b has no camera of a";
        Canvas::RefreshAll();
        EXPECT_EQ(canvasGo->transform()->sizeDelta, glm::vec2(7, 7)) << "b refreshes only its canvases";
        LayoutRebuilder::UpdateAll();
        EXPECT_EQ(cell->transform()->anchoredPosition, glm::vec2(123, 45)) << "b lays out only its groups";
        a.Step(kDt);  // a is current again for its frame
        EXPECT_EQ(Camera::main(), cam);
        // The camera goes when a's next frame runs, and Camera::main() then has to give a's
        // fallback.
        Destroy(camGo);
        a.Step(kDt);
        fallbackOfA = Camera::main();
        EXPECT_NE(fallbackOfA, cam);
        b.Step(kDt);
        EXPECT_NE(Camera::main(), fallbackOfA) << "each engine has its own fallback view";
    }
    LayoutRebuilder::UpdateAll();
    // With b gone a is current again and the same call does move the cell, so the marker survived
    // earlier because of the separation and not for want of work to do.
    EXPECT_NE(cell->transform()->anchoredPosition, glm::vec2(123, 45)) << "a's own layout still runs";
}

}  // namespace
