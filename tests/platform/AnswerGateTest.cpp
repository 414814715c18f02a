// Service answers held to fixed moments of game time, or passed on as they come.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/answer_gate.h"

namespace {

// The gate's clock lambda captures `this`, so a GateWorld has to stay where it was built; the
// tests make it as a local and do not copy it. Time moves when a test assigns `now`.
struct GateWorld {
    double now = 0;
    platform::AnswerGate gate;
    std::vector<std::string> heard;
    explicit GateWorld(bool repeatable, double latency = 0.25) : gate(repeatable, latency) {
        gate.SetClock([this] { return now; });
    }
    // `what` is captured by value because the callback can run in a later Pump(), long after the
    // argument is gone.
    void Answer(platform::AnswerGate::Ticket t, std::string what) {
        gate.Deliver(t, [this, what] { heard.push_back(what); });
    }
};

TEST(AnswerGate, AnEarlyAnswerIsHeldUntilItsMoment) {
    GateWorld w(true);
    auto t = w.gate.Expect();
    w.Answer(t, "config");  // ready at once
    w.now = 0.2;
    EXPECT_EQ(w.gate.Pump(), 0);
    EXPECT_TRUE(w.heard.empty());
    w.now = 0.25;
    // A ticket taken at 0 with a latency of 0.25 is due at 0.25 exactly: reaching the moment
    // counts, passing it is not needed.
    EXPECT_EQ(w.gate.Pump(), 1);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"config"}));
    EXPECT_EQ(w.gate.outstanding(), 0u);
}

TEST(AnswerGate, ALateAnswerIsWaitedFor) {
    GateWorld w(true);
    auto t = w.gate.Expect();
    w.now = 1.0;  // due long ago
    // The answer is delivered from another thread while Pump() blocks on the test's thread. The
    // lambda refers to `w` and `t`, so the join must come before they go out of scope.
    std::thread slow([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        w.Answer(t, "late");
    });
    EXPECT_EQ(w.gate.Pump(), 1) << "the frame waits for it";
    slow.join();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"late"}));
}

TEST(AnswerGate, AnswersComeInRequestOrderWhateverOrderTheyArriveIn) {
    GateWorld w(true);
    auto a = w.gate.Expect();
    w.now = 0.1;
    auto b = w.gate.Expect(0.05);  // a latency of its own: due at 0.15, before a
    auto c = w.gate.Expect();      // due at 0.35
    w.Answer(c, "c");
    w.Answer(a, "a");
    w.Answer(b, "b");
    // At 0.3 both a (due 0.25) and b (due 0.15) are ripe; b, due earlier, still comes second
    // because a was asked for first.
    w.now = 0.3;
    w.gate.Pump();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"a", "b"})) << "c is not due yet";
    w.now = 0.4;
    w.gate.Pump();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AnswerGate, ALiveGatePassesAnswersOnAsTheyComeAndNeverWaits) {
    GateWorld w(false);
    auto a = w.gate.Expect();
    auto b = w.gate.Expect();
    w.Answer(b, "b");
    // The clock still stands at 0, short of the 0.25 latency, yet b is passed on: in this mode
    // neither due times nor request order hold an answer back.
    EXPECT_EQ(w.gate.Pump(), 1);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"b"}));
    EXPECT_EQ(w.gate.Pump(), 0) << "a is not there yet: no wait";
    w.Answer(a, "a");
    w.gate.Pump();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"b", "a"}));
}

TEST(AnswerGate, AnAnswerThatNeverComesIsGivenUpWithALine) {
    GateWorld w(true);
    // The limit runs in real time, as `now` does not move during Pump(); a small value keeps the
    // test short.
    w.gate.waitLimitSeconds = 0.05;
    auto t = w.gate.Expect();
    w.now = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(w.gate.Pump(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not answer"), std::string::npos);
    w.Answer(t, "too late");  // dropped: nobody waits for it any more
    EXPECT_EQ(w.gate.Pump(), 0);
    EXPECT_TRUE(w.heard.empty());
}

}  // namespace
