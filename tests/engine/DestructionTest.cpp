// What Destroy means for the rest of the frame, for objects that hooks move away, and for the
// objects a prefab builder leaves without a parent.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

using Log_t = std::vector<std::string>;

namespace {

// Counts its hooks; optionally runs something in its Update.
class Counter : public MonoBehaviour {
public:
    int starts = 0, updates = 0, lates = 0, fixeds = 0, destroys = 0;
    // An empty function is skipped, so assigning nullptr takes a callback away. Those for Update
    // and LateUpdate run after the counter has gone up.
    std::function<void()> onUpdate, onLate, onDisable;
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        ++lates;
        if (onLate) onLate();
    }
    void FixedUpdate() override { ++fixeds; }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override { ++destroys; }
};

TEST(DestroyTakesEffect, ADestroyedComponentGetsNoMoreHooksThatFrame) {
    Engine e;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* killer = a->AddComponent<Counter>();
    auto* victim = b->AddComponent<Counter>();  // updates after the killer
    int updates = 0, lates = 0;                 // kept here: the victim is freed at the end of the frame
    victim->onUpdate = [&] { ++updates; };
    victim->onLate = [&] { ++lates; };
    // One ordinary frame first, so that both behaviours are running and the counts of 1 below are
    // known to come from before the destruction.
    e.Step(1.0 / 60);
    ASSERT_EQ(updates, 1);
    // a was made first and so updates first: the victim is destroyed while its own Update for this
    // frame is still to come.
    killer->onUpdate = [&] { Destroy(victim); };
    e.Step(0.03);  // a frame long enough for a fixed step too
    EXPECT_EQ(updates, 1) << "no Update after Destroy(component)";
    EXPECT_EQ(lates, 1) << "no LateUpdate either";
    EXPECT_EQ(b->GetComponent<Counter>(), nullptr) << "the component is gone, its object stays";
    EXPECT_TRUE(b->activeInHierarchy());
    // The lambda holds a raw pointer to the victim, which is freed by now; another frame would
    // hand it to Destroy again.
    killer->onUpdate = nullptr;
}

TEST(DestroyTakesEffect, ADestroyedNewComponentNeverStarts) {
    Engine e;
    GameObject* a = GameObject::Create("a");
    auto* fresh = a->AddComponent<Counter>();
    // A Ref reads as null once its target is freed, which a raw pointer cannot tell.
    Ref<Counter> handle(fresh);
    Destroy(fresh);  // before its first frame
    e.Step(1.0 / 60);
    EXPECT_FALSE(handle);
    GameObject* b = GameObject::Create("b");
    auto* c = b->AddComponent<Counter>();
    auto* d = b->AddComponent<Counter>();
    c->onUpdate = [] {};
    e.Step(1.0 / 60);
    // The counterpart: a component left alone does start in its first frame, so it is the Destroy
    // that makes the difference above.
    ASSERT_EQ(d->starts, 1);
    GameObject* x = GameObject::Create("x");
    auto* y = x->AddComponent<Counter>();
    Ref<Counter> yr(y);
    d->onUpdate = [&] { Destroy(x); };  // x's behaviour was added this frame and is due to start next frame
    e.Step(1.0 / 60);
    EXPECT_FALSE(yr);
}

TEST(DestroyTakesEffect, WorkDueInTheFrameOfDestructionDoesNotRun) {
    Engine e;
    GameObject* killerGo = GameObject::Create("killer");
    auto* killer = killerGo->AddComponent<Counter>();
    GameObject* go = GameObject::Create("victim");
    auto* victim = go->AddComponent<Counter>();
    int calls = 0, taskSteps = 0;
    // Due at 0.05 s. The two frames stepped below make about 0.033 s, so it is still pending; the
    // 0.05 s step after them goes past the due time.
    victim->Invoke("late", 0.05f, [&] { ++calls; });
    // Kept in a named local because a coroutine lambda reads its captures from the closure object.
    // Started from a temporary, it would resume with that closure gone. The loop has no end of its
    // own, so only the victim's destruction can stop it.
    auto task = [&]() -> Task {
        for (;;) {
            co_await NextFrame();
            ++taskSteps;
        }
    };
    victim->StartCoroutine(task());
    float tweened = 0;
    DOValue(victim, 0, 100, 1.0f, [&](float v) { tweened = v; }).SetEase(Ease::Linear);
    e.StepFrames(2);
    // The counts are taken after the task and the tween have been running, so any later change
    // must come from the frame of destruction.
    const int stepsBefore = taskSteps;
    const float tweenBefore = tweened;
    ASSERT_EQ(calls, 0);
    ASSERT_GT(tweenBefore, 0);
    // The killer's callback runs again in the two frames after the destruction. Through the Ref it
    // then passes null and not a freed pointer.
    Ref<GameObject> target(go);
    killer->onUpdate = [&] { Destroy(target.get()); };  // in the frame in which the keyed call falls due
    e.Step(0.05);
    EXPECT_EQ(calls, 0) << "a keyed call of an object destroyed earlier in the frame";
    EXPECT_EQ(taskSteps, stepsBefore) << "a task step";
    EXPECT_EQ(tweened, tweenBefore) << "a tween step";
    e.StepFrames(2);
    // Beyond not running, the work must be dropped from the engine's lists as well, or dead
    // entries would pile up.
    EXPECT_EQ(e.pendingInvokeCount(), 0u);
    EXPECT_EQ(e.runningTaskCount(), 0u);
    EXPECT_EQ(e.runningTweenCount(), 0u);
}

TEST(DestroyTakesEffect, AChildMovedAwayInItsOwnOnDisableIsDestroyedWithItsParent) {
    Engine e;
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    auto* c = child->AddComponent<Counter>();
    auto* g = grandchild->AddComponent<Counter>();
    // Runs in the middle of the parent's destruction. If the engine took whatever is still under
    // the parent at the end, the child and the grandchild would live on under keeper.
    c->onDisable = [&] { child->SetParent(keeper); };  // tries to escape
    Ref<GameObject> rc(child), rg(grandchild);
    Ref<Counter> rcc(c);
    Destroy(parent);
    e.Step(1.0 / 60);
    EXPECT_FALSE(rc) << "an object whose destruction has begun goes whole";
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rcc);
    // Together with the root check below this rules out both escapes: the child is neither under
    // keeper nor left as a root.
    EXPECT_EQ(keeper->childCount(), 0);
    ASSERT_EQ(e.rootObjects().size(), 1u);
    EXPECT_EQ(e.rootObjects()[0], keeper);
    (void)g;
}

TEST(DestroyTakesEffect, DestroyingManySiblingsKeepsTheOthersInOrder) {
    Engine e;
    GameObject* list = GameObject::Create("list");
    std::vector<GameObject*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(GameObject::Create("cell" + std::to_string(i), list));
    // Cells 0, 2, 4, 6 and 8 are all pending in the same frame, so the removals must not disturb
    // each other's positions in the list.
    for (int i = 0; i < 10; i += 2) Destroy(cells[size_t(i)]);
    e.Step(1.0 / 60);
    ASSERT_EQ(list->childCount(), 5);
    // The odd cells remain in order: index 2 holds cell5.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->GetChild(i)->name, "cell" + std::to_string(2 * i + 1));
    // Each survivor's own index has to be renumbered along with the list: cell1 goes from 1 to 0
    // and cell9 from 9 to 4.
    EXPECT_EQ(cells[1]->GetSiblingIndex(), 0);
    EXPECT_EQ(cells[9]->GetSiblingIndex(), 4);
}

TEST(PrefabBuilders, ExtraParentlessObjectsBecomeSceneRootsAndWake) {
    // Declared before the engine so that it is destroyed after it: the recorders keep a pointer to
    // it for as long as they live.
    Log_t log;
    Engine e;
    Resources::Register("Test/TwoRoots", [&log](GameObject* parent) {
        GameObject* root = GameObject::Create("popup", parent);
        root->AddComponent<Recorder>(&log);
        GameObject* stray = GameObject::Create("stray");  // no parent: a builder's slip
        stray->AddComponent<Recorder>(&log);
        return root;
    });
    GameObject* host = GameObject::Create("host");
    GameObject* popup = Instantiate(Resources::Load("Test/TwoRoots"), host);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), host);
    GameObject* stray = nullptr;
    for (GameObject* r : e.rootObjects())
        if (r->name == "stray") stray = r;
    ASSERT_NE(stray, nullptr) << "kept as a scene root, as a scene load keeps it";
    EXPECT_TRUE(stray->activeInHierarchy());
    // No frame has been stepped, so both woke within Instantiate: the returned root first, the
    // stray after it.
    EXPECT_EQ(Take(log), (Log_t{"popup.Awake", "popup.OnEnable", "stray.Awake", "stray.OnEnable"}));
    // The registered builder captures log by reference and would otherwise outlast this test.
    Resources::ClearForTests();
}

}  // namespace

namespace {

// The cases the frame order leaves open, as the engine settles them.
TEST(FrameContract, TwoSceneLoadsInOneFrameTheLastWins) {
    Engine e;
    std::vector<int> built;
    for (int i = 0; i < 3; ++i) e.RegisterScene(i, [&built, i] { built.push_back(i); });
    // Loading only records the request. The second call replaces it before the step, so the
    // builder of scene 1 is never run.
    e.LoadScene(1);
    e.LoadScene(2);
    e.Step(1.0 / 60);
    EXPECT_EQ(built, (std::vector<int>{2})) << "only the last asked for is built";
    EXPECT_EQ(e.activeSceneIndex(), 2);
}

TEST(FrameContract, ARepeatingCallWithoutAPositivePeriodRunsOnceAFrame) {
    // A period of zero or less never moves the due time forward. Catching up by adding the period
    // until it passes the clock would loop without end, so the rule is one run a frame.
    for (float period : {0.0f, -1.0f}) {
        Engine e;
        auto* b = GameObject::Create("b")->AddComponent<Counter>();
        int runs = 0;
        b->InvokeRepeating("tick", 0.0f, period, [&] { ++runs; });
        // The delay is 0, so the first of the five frames already counts.
        e.StepFrames(5);
        EXPECT_EQ(runs, 5) << "period " << period;
        e.Step(1.0);  // a long frame does not catch up
        EXPECT_EQ(runs, 6) << "period " << period;
    }
}

}  // namespace
