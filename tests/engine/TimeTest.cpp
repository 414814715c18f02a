/*
 * Moves time by hand and checks what depends on it: clocks, delayed calls, tasks, tweens, scene
 * loads, prefabs, work posted from another thread and static handles. Each test makes its own
 * Engine, sets up work and then advances it with Step, StepFrames or AdvanceSeconds, so results
 * follow from frame counts and not from how fast the machine runs. Work falls due on frame
 * boundaries, which is why many checks advance slightly past a deadline or allow about one frame
 * of tolerance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Resources.h"

using Log_t = std::vector<std::string>;
// One frame at 60 per second, about 0.0167 s, which is also the rate AdvanceSeconds steps at.
constexpr double kDt = 1.0 / 60.0;

namespace {
// Has no hooks of its own and only serves as the owner of calls, tasks and tweens.
struct Probe : MonoBehaviour {};
Probe* MakeProbe(const char* name = "probe", GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Probe>();
}
}  // namespace

TEST(Clock, ScaledUnscaledAndFixedStep) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    auto* r = GameObject::Create("a")->AddComponent<Recorder>(&log);
    e.AdvanceSeconds(1.0);
    EXPECT_NEAR(Time::time, 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-4);
    // 1 s divided by 0.02 s is 50 steps. One more or less is allowed for rounding at the last
    // frame.
    EXPECT_NEAR(r->fixedUpdates, 50, 1) << "0.02 s fixed step";
    Time::timeScale = 0.5f;
    e.AdvanceSeconds(1.0);
    // At half scale a second adds only 0.5 to the scaled time, 1.0 to 1.5, while the unscaled time
    // goes from 1.0 to 2.0.
    EXPECT_NEAR(Time::time, 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime, 2.0, 1e-4);
    EXPECT_NEAR(Time::deltaTime, kDt * 0.5, 1e-6);
    Time::timeScale = 0;
    // Fixed steps follow the scaled time, so none may be added while the scale is 0.
    int fixed = r->fixedUpdates;
    e.StepFrames(10);
    EXPECT_NEAR(Time::time, 1.5, 1e-4);
    EXPECT_EQ(r->fixedUpdates, fixed);
    // 60 + 60 + 10 frames: frames are counted even when the scaled clock stands still.
    EXPECT_EQ(Time::frameCount, 130);
}

TEST(Clock, LocalDateTimeSetAndAdvancing) {
    Engine e;
    auto start = DateTime::Parse("2026-03-31T23:59:30");
    ASSERT_TRUE(start);
    LocalClock::SetStart(start);
    EXPECT_EQ(DateTime::Now().ToString("yyyyMMddHHmmss"), "20260331235930");
    // 23:59:30 plus 45 s is 00:00:15, which crosses the day and the month at once.
    e.AdvanceSeconds(45);
    DateTime n = DateTime::Now();
    EXPECT_EQ(n.Month, 4);
    EXPECT_EQ(n.Day, 1);
    EXPECT_EQ(n.ToString("HH:mm:ss"), "00:00:15");
    // Advancing the clock leaves the parsed start value alone, so a day is added to 31 March.
    EXPECT_EQ(start->AddDays(1).ToString("yyyy-MM-dd"), "2026-04-01");
    // Parsing refuses days and months that do not exist, plain words and trailing characters, and
    // does not correct them.
    for (const char* bad : {"2026-02-30T10:00", "2026-13-01T00:00", "yesterday", "2026-01-01T10:00:00x", ""})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // The seconds may be left out.
    EXPECT_TRUE(DateTime::Parse("2026-01-01T10:00"));
    // The start time is set through a static call and not through this test's engine, so it is
    // cleared again here.
    LocalClock::SetStart(std::nullopt);
}

TEST(Invoke, DelayedCallsRunInDueOrderOnScaledTime) {
    Engine e;
    auto* p = MakeProbe();
    std::vector<std::string> order;
    // Registered first but due last, so the order must come from the due time. The two calls due
    // at the same time keep the order in which they were made.
    p->Invoke("late", 0.5f, [&] { order.push_back("late"); });
    p->Invoke("early", 0.2f, [&] { order.push_back("early"); });
    p->Invoke("early", 0.2f, [&] { order.push_back("early2"); });  // same key again: a second call
    EXPECT_TRUE(p->IsInvoking("early"));
    e.AdvanceSeconds(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "early2"}));
    EXPECT_FALSE(p->IsInvoking("early"));
    Time::timeScale = 0;
    e.AdvanceSeconds(1.0);
    EXPECT_EQ(order.size(), 2u) << "paused with the scaled clock";
    Time::timeScale = 1;
    // The paused second does not count: 0.3 + 0.3 = 0.6 scaled seconds, which is past the 0.5 this
    // call waits for.
    e.AdvanceSeconds(0.3);
    EXPECT_EQ(order.back(), "late");
}

TEST(Invoke, CancelByKeyAllAndOnDestroy) {
    Engine e;
    auto* p = MakeProbe();
    int a = 0, b = 0, c = 0;
    p->Invoke("a", 0.1f, [&] { ++a; });
    p->Invoke("b", 0.1f, [&] { ++b; });
    p->CancelInvoke("a");
    EXPECT_FALSE(p->IsInvoking("a"));
    EXPECT_TRUE(p->IsInvoking("b"));
    e.AdvanceSeconds(0.2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // A repeating and a single call are both pending, so cancelling without a key must reach both
    // kinds. a is still 0 from above, so the sum below stays 0 only if neither runs.
    p->InvokeRepeating("r", 0.1f, 0.1f, [&] { ++c; });
    p->Invoke("x", 0.1f, [&] { ++a; });
    p->CancelInvoke();
    EXPECT_FALSE(p->IsInvoking());
    e.AdvanceSeconds(0.5);
    EXPECT_EQ(a + c, 0);

    auto* q = MakeProbe("q");
    bool ran = false;
    q->Invoke("k", 0.05f, [&ran] { ran = true; });
    // The owner is gone at the end of the next frame, about 0.017 s, well before the call is due
    // at 0.05 s.
    Destroy(q->gameObject());
    e.AdvanceSeconds(0.2);
    EXPECT_FALSE(ran) << "a call dies with its owner";
    EXPECT_EQ(e.pendingInvokeCount(), 0u);
}

TEST(Invoke, RepeatingKeepsItsPeriodAndRunsWhileInactive) {
    Engine e;
    auto* p = MakeProbe();
    std::vector<float> at;
    p->InvokeRepeating("tick", 1.0f, 1.0f, [&] { at.push_back(Time::time); });
    // Delayed calls go on while the object is inactive, unlike tasks, which stop for good.
    p->gameObject()->SetActive(false);
    e.AdvanceSeconds(3.5);
    ASSERT_EQ(at.size(), 3u);
    // A call runs in the first frame at or after its due time, so it may be up to one frame late.
    EXPECT_NEAR(at[0], 1.0, kDt + 1e-4);
    EXPECT_NEAR(at[2], 3.0, kDt + 1e-4);
    // A long frame catches up every period it passed.
    e.Step(2.0);
    // One step from 3.5 to 5.5 passes the periods at 4 and 5, so both calls run in it: 3 + 2 = 5.
    EXPECT_EQ(at.size(), 5u);
    // Cancelling from inside its own call stops it.
    p->CancelInvoke("tick");
    // The delay is 0 and the first call cancels the rest, so exactly one entry is added to the
    // five. The engine must cope with a call being removed while it runs.
    p->InvokeRepeating("self", 0, 0.1f, [&] {
        at.push_back(-1);
        p->CancelInvoke("self");
    });
    e.AdvanceSeconds(1.0);
    EXPECT_EQ(at.size(), 6u);
}

namespace {
// Passes through each kind of wait in turn, with a log entry after each one to show when it
// resumed. The log is held by reference across the waits, so it must outlive the task.
Task Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::frameCount));
    co_await WaitForSeconds(1.0);
    log.push_back("scaled");
    co_await WaitForSecondsRealtime(1.0);
    log.push_back("real");
    co_await EndOfFrame();
    log.push_back("end");
}
Task Child(std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("child");
}
// Goes on only when the awaited task has finished, so its entry must follow the child's.
Task Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent");
}
}  // namespace

TEST(Tasks, AwaitersResumeAtTheirMoments) {
    Engine e;
    auto* p = MakeProbe();
    std::vector<std::string> log;
    // One frame is run first, so the task starts in frame 1 and its first wait must end in frame
    // 2.
    e.Step(kDt);  // frame 1
    p->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs at once to its first wait";
    e.Step(kDt);
    EXPECT_EQ(log.back(), "frame 2");
    Time::timeScale = 0;
    // Twice the length of the wait passes in real time but adds nothing to the scaled clock.
    e.AdvanceSeconds(2.0);
    EXPECT_EQ(log.back(), "frame 2") << "scaled wait is frozen at time scale 0";
    Time::timeScale = 1;
    // The extra 0.05 s is three frames of room for rounding, and is too short for the realtime
    // wait that follows to end.
    e.AdvanceSeconds(1.05);
    EXPECT_EQ(log.back(), "scaled");
    Time::timeScale = 0;
    e.AdvanceSeconds(1.05);
    EXPECT_EQ(log.back(), "end") << "realtime waits ignore the time scale; end of frame follows";
    EXPECT_EQ(e.runningTaskCount(), 0u);

    log.clear();
    p->StartCoroutine(Parent(log));
    e.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST(Tasks, StopOnDeactivationStopCallAndDestroy) {
    Engine e;
    auto* p = MakeProbe();
    int ticks = 0;
    // A coroutine lambda reads its captures through the closure object, so the closure is kept in
    // a named variable that lives as long as its tasks.
    auto loop = [&ticks]() -> Task {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    p->StartCoroutine(loop());
    e.StepFrames(3);
    // One tick on starting, before the first wait, and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    p->gameObject()->SetActive(false);
    e.StepFrames(3);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops its tasks";
    p->gameObject()->SetActive(true);
    e.StepFrames(3);
    EXPECT_EQ(ticks, 4) << "and they do not come back";
    EXPECT_FALSE(p->StartCoroutine(loop()).id == 0);
    // A second task on the same owner. Both starts tick at once, so ticks goes from 4 to 6 before
    // this one is stopped, and the next frame must give 7.
    Coroutine c = p->StartCoroutine(loop());
    int at = ticks;
    p->StopCoroutine(c);
    e.Step(kDt);
    EXPECT_EQ(ticks, at + 1) << "only the first task still runs";
    Destroy(p->gameObject());
    e.StepFrames(3);
    EXPECT_EQ(e.runningTaskCount(), 0u);

    auto* off = MakeProbe("off");
    off->gameObject()->SetActive(false);
    // The handle returned for a refused start converts to false.
    EXPECT_FALSE(off->StartCoroutine(loop())) << "an inactive object cannot start a task";
}

TEST(Tasks, DisablingOnlyTheBehaviourKeepsTasksRunning) {
    Engine e;
    auto* p = MakeProbe();
    int ticks = 0;
    // This closure is a temporary that is gone after the statement, so ticks is passed as a
    // parameter, which is kept in the coroutine frame, and not captured.
    p->StartCoroutine([](int& t) -> Task {
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    }(ticks));
    p->setEnabled(false);
    e.StepFrames(2);
    // One tick at the start and two frames while disabled.
    EXPECT_EQ(ticks, 3);
}

TEST(Tweens, ScaledUnscaledAndTimeScaleZero) {
    Engine e;
    auto* p = MakeProbe();
    float scaled = 0, unscaled = 0;
    DOValue(p, 0, 10, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on the unscaled clock. The other one follows the time scale.
    DOValue(p, 0, 10, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    e.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0);
    // Halfway through, a linear tween from 0 to 10 is at 5. One frame moves it by 10 / 60, about
    // 0.17, hence the tolerance.
    EXPECT_NEAR(unscaled, 5, 0.2);
    Time::timeScale = 1;
    e.AdvanceSeconds(1.0);
    // 1.5 unscaled seconds have passed for a tween of 1 s, so it must stop exactly at its end
    // value and not run on.
    EXPECT_FLOAT_EQ(unscaled, 10);
    EXPECT_NEAR(scaled, 10, 0.2);
    e.AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(scaled, 10);
    EXPECT_EQ(e.runningTweenCount(), 0u);
}

TEST(Tweens, DelayEaseStartValueAndCompletionOrder) {
    Engine e;
    auto* p = MakeProbe();
    RectTransform* t = p->transform();
    std::vector<std::string> done;
    t->localScale = {0, 0, 0};
    // Delay and duration add up to 0.6 s, so this tween finishes after the two of 0.5 s although
    // it was made first.
    DOScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.3f).OnComplete([&] { done.push_back("scale"); });
    DOValue(p, 0, 1, 0.5f, [](float) {}).OnComplete([&] { done.push_back("first"); });
    DOValue(p, 0, 1, 0.5f, [](float) {}).OnComplete([&] { done.push_back("second"); });
    e.AdvanceSeconds(0.15);
    EXPECT_FLOAT_EQ(t->localScale.x, 0) << "nothing before the delay";
    float peak = 0;
    // 30 frames add 0.5 s to the 0.15 s already passed, enough to reach 0.6 s. The peak is sampled
    // every frame because the overshoot is gone by the end.
    for (int i = 0; i < 30; ++i) {
        e.Step(kDt);
        peak = std::max(peak, t->localScale.x);
    }
    EXPECT_GT(peak, 1.0f) << "out-back overshoots";
    EXPECT_FLOAT_EQ(t->localScale.x, 1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second", "scale"}));

    // The start value is read when the tween starts, not when it is made.
    t->SetLocalPosition({0, 0, 0});
    DOLocalMoveX(t, 100, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    t->SetLocalPosition({50, 0, 0});
    e.AdvanceSeconds(0.15);
    // At 0.15 s the move is halfway. From 50 to 100 that is about 75, while a start value read at
    // creation would give about 50.
    EXPECT_GT(t->localPosition().x, 50);
    e.AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 100);
}

TEST(Tweens, KillByTargetAndDeadTargets) {
    Engine e;
    auto* a = MakeProbe("a");
    auto* b = MakeProbe("b");
    float va = 0, vb = 0;
    bool completed = false;
    DOValue(a->transform(), 0, 1, 1, [&](float v) { va = v; }).OnComplete([&] { completed = true; });
    DOValue(b, 0, 1, 1, [&](float v) { vb = v; });
    e.AdvanceSeconds(0.2);
    // Returns how many tweens were stopped: b's tween has another target and is not counted.
    // Without the complete flag the value stays where it is and OnComplete is not called.
    EXPECT_EQ(KillTweens(a->transform()), 1);
    float frozen = va;
    e.AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(va, frozen);
    EXPECT_FALSE(completed);
    // Kill with complete jumps to the end; killing by the object reaches its transform's tweens.
    DOValue(a->transform(), 0, 1, 1, [&](float v) { va = v; }).OnComplete([&] { completed = true; });
    EXPECT_EQ(KillTweens(a->gameObject(), true), 1);
    EXPECT_FLOAT_EQ(va, 1);
    EXPECT_TRUE(completed);
    // A destroyed target's tweens vanish without running again.
    Destroy(b->gameObject());
    // The target goes away at the end of this frame, so the comparison value is read only after
    // it.
    e.Step(kDt);
    float last = vb;
    e.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(vb, last);
    EXPECT_EQ(e.runningTweenCount(), 0u);
}

TEST(Tweens, LoopsRestartAndYoyo) {
    Engine e;
    auto* p = MakeProbe();
    float v = 0;
    int completes = 0;
    // Two loops of 0.5 s make one trip up and one back, so at 0.75 s the value is halfway down and
    // at 1.0 s it ends at the start value, 0. OnComplete runs once for the whole tween and not per
    // loop.
    DOValue(p, 0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    e.AdvanceSeconds(0.75);
    EXPECT_NEAR(v, 0.5, 0.05) << "on the way back";
    e.AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(completes, 1);
    // A count of -1 never ends: 2 s is about 20 loops of 0.1 s and the tween is still active.
    Tween forever = DOValue(p, 0, 1, 0.1f, [&](float x) { v = x; }).SetLoops(-1);
    e.AdvanceSeconds(2.0);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

TEST(Scenes, LoadKeepsOnlyDontDestroyOnLoadObjects) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    int built1 = 0;
    e.RegisterScene(0, [&] {
        GameObject* keep = GameObject::Create("Manager");
        keep->AddComponent<Recorder>(&log);
        DontDestroyOnLoad(keep);
        GameObject::Create("Scene0Only")->AddComponent<Recorder>(&log);
    });
    e.RegisterScene(1, [&] {
        ++built1;
        GameObject* g = GameObject::Create("Scene1");
        auto* r = g->AddComponent<Recorder>(&log);
        // This runs inside the builder, right after AddComponent. If Awake had run there as it
        // does outside a load, its entry would be the last one in the log.
        EXPECT_TRUE(log.empty() || log.back() != "Scene1.Awake") << "Awake waits for the builder to finish";
        (void)r;
    });
    e.LoadScene(0);
    // -1 is the index while no scene has been loaded.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1) << "loads at the end of the frame";
    e.Step(kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(Take(log), (Log_t{"Manager.Awake", "Manager.OnEnable", "Scene0Only.Awake", "Scene0Only.OnEnable"}));
    e.Step(kDt);
    Take(log);
    SceneManager::LoadScene(1);
    e.Step(kDt);
    EXPECT_EQ(built1, 1);
    // The old scene's objects are torn down before the new ones wake. Manager is absent because it
    // is neither disabled nor woken again by the load.
    EXPECT_EQ(Take(log), (Log_t{"Scene0Only.OnDisable", "Scene0Only.OnDestroy", "Scene1.Awake", "Scene1.OnEnable"}));
    std::vector<std::string> roots;
    for (GameObject* g : e.rootObjects()) roots.push_back(g->name);
    EXPECT_EQ(roots, (std::vector<std::string>{"Manager", "Scene1"}));
    e.LoadScene(7);  // unknown: ignored
    e.Step(kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST(Resources, PrefabsByPathWireBeforeAwake) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    Resources::Register("Popups/TestPopup", [&](GameObject* parent) {
        GameObject* root = GameObject::Create("TestPopup", parent);
        // Added before btnClose exists, and onAwake is set only after AddComponent returns. Both
        // work only because Awake waits until the builder has finished the whole object.
        auto* r = root->AddComponent<Recorder>(&log);
        r->onAwake = [](Recorder& self) { EXPECT_NE(self.gameObject()->Find("btnClose"), nullptr); };
        GameObject::Create("btnClose", root);
        return root;
    });
    EXPECT_EQ(Resources::Load("Popups/Missing"), nullptr);
    // An unknown path gives null, and Instantiate passes that null on to its caller.
    EXPECT_EQ(Instantiate(Resources::Load("Popups/Missing"), nullptr), nullptr);
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* popup = Instantiate(Resources::Load("Popups/TestPopup"), canvas);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), canvas);
    EXPECT_EQ(Take(log), (Log_t{"TestPopup.Awake", "TestPopup.OnEnable"}));
    // The registered builder holds a reference to this test's log, so it must be removed before
    // the log goes out of scope.
    Resources::ClearForTests();
}

TEST(Dispatcher, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    Engine e;
    // The queue is reached through static calls and not through the engine, so anything left in it
    // is dropped first.
    MainThreadDispatcher::Clear();
    std::atomic<bool> posted{false};
    std::thread::id ranOn;
    int ranAtFrame = -1;
    std::thread worker([&] {
        MainThreadDispatcher::Enqueue([&] {
            ranOn = std::this_thread::get_id();
            ranAtFrame = Time::frameCount;
            // Posted during the drain: waits for the frame after.
            MainThreadDispatcher::Enqueue([&] { ranAtFrame = -Time::frameCount; });
        });
        posted = true;
    });
    // Joining first guarantees that the work is queued before the checks and the step below.
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_EQ(ranAtFrame, -1) << "nothing runs until a frame drains the queue";
    e.Step(kDt);
    // The work was posted by the worker but ran on the thread that called Step.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ranAtFrame, 1);
    e.Step(kDt);
    EXPECT_EQ(ranAtFrame, -2);
}

namespace {
struct Manager : MonoBehaviour {
    // Static, so it outlives each object it refers to. A Ref reads as empty once its object is
    // destroyed, where a plain pointer would dangle and block the next instance.
    static inline Ref<Manager> instance;
    void Awake() override {
        if (instance) {
            Destroy(gameObject());  // a second copy removes itself
            return;
        }
        instance = this;
    }
};
}  // namespace

TEST(Handles, StaticInstanceReadsNoneAfterDestroy) {
    Engine e;
    GameObject* first = GameObject::Create("m1");
    first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("m2");
    second->AddComponent<Manager>();
    e.Step(kDt);
    // m1 woke first and took the handle. m2 found it set, so it destroyed its own object and left
    // the handle alone.
    EXPECT_EQ(Manager::instance.get(), first->GetComponent<Manager>());
    EXPECT_EQ(e.rootObjects().size(), 1u);
    Destroy(first);
    e.Step(kDt);
    // Nothing resets the handle by hand: it reads as empty because its target was destroyed.
    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(Manager::instance, nullptr);
}
