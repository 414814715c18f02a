/*
 * Checks the object tree through its public calls: hook order, activation through parents,
 * deferred destruction, sibling order, lookups, cloning and application events. A typical test
 * builds a small tree, acts on it, steps the engine and compares the log with an exact list, so a
 * missing, extra or misplaced hook fails it. Log entries are taken out between phases, which keeps
 * each comparison to the hooks caused by the last action.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using Log_t = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* go = GameObject::Create("a");
    // AddComponent runs Awake and OnEnable before it returns. Start is held back until the first
    // Step, where it comes before the first Update.
    auto* r = go->AddComponent<Recorder>(&log);
    EXPECT_EQ(Take(log), (Log_t{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    e.Step(1.0 / 60);
    EXPECT_EQ(Take(log), (Log_t{"a.Start"}));
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    e.Step(1.0 / 60);
    // Start runs once only, and updates are counted rather than logged, so a second frame leaves
    // no entry.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r->updates, 2);
    Destroy(go);
    EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
    e.Step(1.0 / 60);
    EXPECT_EQ(Take(log), (Log_t{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, AwakeUnderInactiveParentWaitsForActivation) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent", grand);
    GameObject* child = GameObject::Create("child", parent);
    // Switched off before the components are added, otherwise AddComponent would wake them at
    // once.
    grand->SetActive(false);
    auto* r = child->AddComponent<Recorder>(&log);
    // Added after the child's recorder on purpose: activation walks parent to child, while Start
    // follows the order of adding, so the two lists below must differ.
    parent->AddComponent<Recorder>(&log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays true, while activeInHierarchy also needs every
    // ancestor to be active.
    EXPECT_TRUE(child->activeSelf());
    e.StepFrames(3);
    EXPECT_TRUE(log.empty()) << "no Start or Update while inactive";
    EXPECT_EQ(r->updates, 0);

    grand->SetActive(true);  // parent first
    EXPECT_EQ(Take(log), (Log_t{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    grand->SetActive(false);  // children first, Awake never again
    EXPECT_EQ(Take(log), (Log_t{"child.OnDisable", "parent.OnDisable"}));
    grand->SetActive(true);
    EXPECT_EQ(Take(log), (Log_t{"parent.OnEnable", "child.OnEnable"}));
    // Start is still owed after the off and on above, because no frame has run since the first
    // activation.
    e.Step(1.0 / 60);
    // Start runs in the order the behaviours were added.
    EXPECT_EQ(Take(log), (Log_t{"child.Start", "parent.Start"}));
}

TEST(Lifecycle, ActiveFlagsFollowParents) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Recorder>(&log);
    Take(log);
    // b goes off by its own flag first, so switching a off and on no longer changes b's effective
    // state and adds no hooks.
    b->SetActive(false);
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(log), (Log_t{"b.OnDisable"})) << "b stays inactive under a re-activated parent";
    EXPECT_FALSE(b->activeInHierarchy());
    // Moving an active object under an inactive parent disables it.
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Recorder>(&log);
    Take(log);
    // Carries no recorder, so the log can only show what the move does to c.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    c->SetParent(off);
    EXPECT_EQ(Take(log), (Log_t{"c.OnDisable"}));
}

TEST(Lifecycle, DisablingTheBehaviourKeepsTheObject) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>(&log);
    // Uses up Start, so that enabling the behaviour again below logs OnEnable alone.
    e.Step(0.016);
    Take(log);
    r->setEnabled(false);
    EXPECT_EQ(Take(log), (Log_t{"a.OnDisable"}));
    int u = r->updates;
    e.Step(0.016);
    EXPECT_EQ(r->updates, u);
    r->setEnabled(true);
    EXPECT_EQ(Take(log), (Log_t{"a.OnEnable"}));
    e.Step(0.016);
    EXPECT_EQ(r->updates, u + 1);
}

TEST(Lifecycle, DisabledAtCreationAwakesButStartsOnlyWhenEnabled) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>(&log);
    // Set while the object is inactive, so the flag is in place before Awake. On an active object
    // AddComponent would already have run OnEnable.
    r->setEnabled(false);
    a->SetActive(true);
    // Awake depends on the object being active and not on the behaviour being enabled. OnEnable
    // and Start need both.
    EXPECT_EQ(Take(log), (Log_t{"a.Awake"}));
    e.StepFrames(2);
    EXPECT_TRUE(log.empty());
    r->setEnabled(true);
    e.Step(0.016);
    EXPECT_EQ(Take(log), (Log_t{"a.OnEnable", "a.Start"}));
}

TEST(Destroy, HandlesReadNoneAfterTheFrame) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    auto* r = b->AddComponent<Recorder>(&log);
    // One handle each for the destroyed object, its child and the child's component. Only a is
    // passed to Destroy, so the other two must go empty through the tree.
    Ref<GameObject> ra(a), rb(b);
    Ref<Recorder> rr(r);
    Take(log);
    Destroy(a);
    EXPECT_TRUE(ra && rb && rr) << "still there until the end of the frame";
    EXPECT_TRUE(a->isPendingDestroy());
    e.Step(0.016);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rr);
    EXPECT_TRUE(rr.expired());
    EXPECT_EQ(rr.get(), nullptr);
    // a has no recorder, so only the child's hooks appear.
    EXPECT_EQ(Take(log), (Log_t{"b.OnDisable", "b.OnDestroy"}));
}

TEST(Destroy, ChildrenFirstAndDestroyedBehavioursGetNoUpdate) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>(&log);
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    p->AddComponent<Recorder>(&log);
    auto* rc = c->AddComponent<Recorder>(&log);
    e.Step(0.016);
    Take(log);
    // killer updates first (creation order) and destroys p: c must not be updated any more.
    int cUpdates = 0;  // counted outside c, which is gone after the frame
    // Set after the first frame, so it counts only updates from the frame in which p is destroyed.
    rc->onUpdate = [&cUpdates](Recorder&) { ++cUpdates; };
    killer->onUpdate = [&](Recorder&) { Destroy(p); };
    e.Step(0.016);
    EXPECT_EQ(cUpdates, 0);
    // The child is disabled and destroyed completely before its parent's hooks begin.
    EXPECT_EQ(Take(log), (Log_t{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST(Destroy, SiblingsAddedAndDestroyedFromAHandler) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* parent = GameObject::Create("parent");
    std::vector<Recorder*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(GameObject::Create("k" + std::to_string(i), parent)->AddComponent<Recorder>(&log));
    e.Step(0.016);
    Take(log);
    int spawned = 0;
    // k0 updates first of the four, so these changes happen while its siblings are still waiting
    // for their own update in the same pass.
    kids[0]->onUpdate = [&](Recorder&) {
        // The first call sees 0 and goes on. Later frames see a higher count and return, so the
        // changes are made once.
        if (spawned++) return;
        Destroy(kids[1]->gameObject());                                 // a later sibling
        GameObject::Create("new", parent)->AddComponent<Recorder>(&log);  // waits for the next frame
        // k1 stays in the list until the frame ends, so index 3 is k3 in k0, k1, k2, k3, new.
        // Moving it gives k3, k0, k1, k2, new, and dropping k1 leaves the four children checked
        // below.
        parent->GetChild(3)->SetAsFirstSibling();                       // reordering mid-pass is safe
    };
    int k2 = kids[2]->updates, k1 = kids[1]->updates;
    e.Step(0.016);
    // The reordering must neither skip k2 nor update it twice.
    EXPECT_EQ(kids[2]->updates, k2 + 1);
    EXPECT_EQ(Take(log), (Log_t{"new.Awake", "new.OnEnable", "k1.OnDisable", "k1.OnDestroy"}));
    (void)k1;
    ASSERT_EQ(parent->childCount(), 4);
    EXPECT_EQ(parent->GetChild(0)->name, "k3");
    EXPECT_EQ(parent->GetChild(3)->name, "new");
    e.Step(0.016);
    // The object made during the last pass was awake at once but gets its Start only in this
    // frame.
    EXPECT_EQ(Take(log), (Log_t{"new.Start"}));
}

TEST(Destroy, ComponentAloneAndDelayed) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>(&log);
    Take(log);
    // The delay is in seconds: at 0.4 the component is still attached, at 0.6 it is gone.
    Destroy(r, 0.5f);
    e.AdvanceSeconds(0.4);
    EXPECT_NE(a->GetComponent<Recorder>(), nullptr);
    e.AdvanceSeconds(0.2);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(log), (Log_t{"a.Start", "a.OnDisable", "a.OnDestroy"}));
    // Only the component was destroyed, so the object and its transform remain usable.
    EXPECT_NE(a->transform(), nullptr);
}

TEST(Hierarchy, SiblingIndexEdgeCases) {
    Engine e;
    GameObject* p = GameObject::Create("p");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, p);
    auto order = [&] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->name;
        return s;
    };
    // The cases share one parent, and each starts from the order the previous one left, so they
    // cannot be rearranged or run alone.
    struct Case {
        const char* who;
        int index;
        const char* expect;
    } cases[] = {
        {"a", 2, "bcad"},   // removes first, then inserts at 2
        {"a", 0, "abcd"},
        {"d", 99, "abcd"},  // past the end: last
        {"b", -5, "bacd"},  // before the start: first
        {"c", 3, "badc"},   // the last place
        {"c", 2, "bacd"},
    };
    // For a to 2, taking a out of abcd leaves bcd, and inserting at 2 gives bcad. For c to 3, bacd
    // becomes bad and then badc.
    for (auto& c : cases) {
        p->Find(c.who)->SetSiblingIndex(c.index);
        EXPECT_EQ(order(), c.expect) << c.who << " -> " << c.index;
        // Each name is one letter, so its position in the expected string is also its sibling
        // index.
        EXPECT_EQ(p->Find(c.who)->GetSiblingIndex(), std::string(c.expect).find(c.who));
    }
    p->Find("a")->SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    p->Find("a")->SetAsFirstSibling();
    EXPECT_EQ(order(), "abcd");
    // An index outside the range gives null at both ends and is not clamped, unlike
    // SetSiblingIndex.
    EXPECT_EQ(p->GetChild(4), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST(Hierarchy, FindPathsAndComponentQueries) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* btn = GameObject::Create("btnOk", panel);
    btn->AddComponent<Recorder>(&log);
    // Each part between slashes goes down one level, so the path must name every object on the
    // way.
    EXPECT_EQ(root->Find("Panel/btnOk"), btn);
    EXPECT_EQ(root->Find("btnOk"), nullptr) << "direct children only";
    EXPECT_EQ(root->Find("Panel/none"), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    panel->SetActive(false);
    // The search skips inactive objects unless true is passed. btnOk's own flag is still on here,
    // and it is the inactive Panel above it that hides it.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "only active objects are found";
    panel->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Recorder>(), btn->GetComponent<Recorder>());
    // The search upwards begins at the object itself, so btn's own transform is found before those
    // of its ancestors.
    EXPECT_EQ(btn->GetComponentInParent<RectTransform>(), btn->transform());
    // No cycles: a parent cannot move under its own child.
    root->SetParent(btn);
    // The refused move changes nothing, and root stays at the top level.
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(Instantiate, CopiesTheSubtreeAndWakesTheCopy) {
    Engine e;
    GameObject* src = GameObject::Create("src");
    src->transform()->anchoredPosition = {10, 20};
    src->transform()->localScale = {-1, 1, 1};
    GameObject* kid = GameObject::Create("kid", src);
    // Gives the copy an inactive child, to show that each object's own flag is copied while the
    // copied root still becomes active.
    kid->SetActive(false);
    GameObject* holder = GameObject::Create("holder");
    GameObject* copy = Instantiate(src, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->name, "src");
    EXPECT_EQ(copy->transform()->anchoredPosition, glm::vec2(10, 20));
    EXPECT_EQ(copy->transform()->localScale.x, -1);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_FALSE(copy->GetChild(0)->activeSelf());
    EXPECT_TRUE(copy->activeInHierarchy());
    // The two roots are src and holder, since the copy sits under holder.
    EXPECT_EQ(e.rootObjects().size(), 2u) << "no staging holder is left behind";
}

TEST(Application, PauseAndQuitReachLiveBehaviours) {
    Log_t log;  // outlives the engine, whose teardown still reports hooks
    Engine e;
    GameObject::Create("a")->AddComponent<Recorder>(&log);
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Recorder>(&log);  // never awoken: hears nothing
    // Drops a's Awake and OnEnable. The inactive object has logged nothing.
    Take(log);
    e.ApplicationPause(true);
    e.ApplicationPause(false);
    e.ApplicationQuit();
    EXPECT_EQ(Take(log), (Log_t{"a.Pause", "a.Resume", "a.Quit"}));
}
