// Tasks against the object's activity and against faults in their bodies.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"

namespace {

// Counts frames in a task for as long as it is allowed to run.
class Ticker : public MonoBehaviour {
public:
    int ticks = 0;
    // Waits before it counts, so ticks equals the number of frames run since the start. It has no
    // end of its own and runs until the engine stops it.
    Task Count() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    // With 0 the loop is skipped and the throw happens before any wait. With 2 it comes on
    // resuming from the second wait.
    Task Throw(int afterFrames) {
        for (int i = 0; i < afterFrames; ++i) co_await NextFrame();
        throw std::runtime_error("the shelf is empty");
    }
};

TEST(Tasks, ADisabledBehavioursTaskStopsWhenItsObjectGoesInactive) {
    struct Case {
        const char* name;
        bool deactivateParent;  // the object itself, or an ancestor
    } cases[] = {{"object", false}, {"ancestor", true}};
    for (const Case& c : cases) {
        Engine e;
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("go", parent);
        auto* t = go->AddComponent<Ticker>();
        t->StartCoroutine(t->Count());
        e.StepFrames(2);
        ASSERT_EQ(t->ticks, 2) << c.name;
        // The behaviour is disabled before the object goes inactive, so stopping its tasks cannot
        // depend on the enabled flag.
        t->setEnabled(false);
        e.StepFrames(2);
        EXPECT_EQ(t->ticks, 4) << c.name << ": disabling the behaviour alone keeps its tasks";
        (c.deactivateParent ? parent : go)->SetActive(false);
        e.StepFrames(3);
        EXPECT_EQ(t->ticks, 4) << c.name << ": no step while the object is inactive";
        EXPECT_EQ(e.runningTaskCount(), 0u) << c.name;
        (c.deactivateParent ? parent : go)->SetActive(true);
        // With both the object and the behaviour on again, nothing but the earlier stop can keep
        // ticks at 4.
        t->setEnabled(true);
        e.StepFrames(3);
        EXPECT_EQ(t->ticks, 4) << c.name << ": a stopped task never resumes";
    }
}

TEST(Tasks, AnEnabledBehavioursTaskStopsWithItsObjectToo) {
    Engine e;
    GameObject* go = GameObject::Create("go");
    auto* t = go->AddComponent<Ticker>();
    t->StartCoroutine(t->Count());
    e.StepFrames(1);
    go->SetActive(false);
    // No frame runs between off and on, so the task must be stopped by the deactivation itself and
    // not by a check in the next frame.
    go->SetActive(true);
    e.StepFrames(2);
    EXPECT_EQ(t->ticks, 1);
}

TEST(Tasks, ATaskThatThrowsIsLoggedWithItsOwnerAndTheGameGoesOn) {
    Engine e;
    GameObject* a = GameObject::Create("shopkeeper");
    auto* thrower = a->AddComponent<Ticker>();
    GameObject* b = GameObject::Create("bystander");
    auto* other = b->AddComponent<Ticker>();
    other->StartCoroutine(other->Count());
    // Capturing starts before the tasks do, because Throw(0) fails while StartCoroutine is still
    // running it to its first wait.
    testing::internal::CaptureStderr();
    thrower->StartCoroutine(thrower->Throw(2));
    thrower->StartCoroutine(thrower->Throw(0));  // throws before its first wait
    e.StepFrames(4);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("shopkeeper"), std::string::npos) << err;
    EXPECT_NE(err.find("the shelf is empty"), std::string::npos) << err;
    // Four frames give four ticks, although one thrower failed at once and the other during the
    // second frame.
    EXPECT_EQ(other->ticks, 4) << "other tasks go on";
    EXPECT_EQ(e.runningTaskCount(), 1u) << "only the bystander's task is left";
    // The owner itself is fine and can start new work.
    thrower->StartCoroutine(thrower->Count());
    e.StepFrames(1);
    EXPECT_EQ(thrower->ticks, 1);
}

}  // namespace
