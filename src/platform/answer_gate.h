#pragma once
// Where the answers of services that work on their own threads (remote configuration, the share
// command, the test ad network) wait before they reach the game.
//
// Repeatable runs (headless): each answer reaches the game at a moment of game time fixed when it
// was asked for, the request's time plus the gate's latency. An answer that is ready early is held
// until then; when that moment comes and the answer is not there yet, the frame waits for it. So the
// same script, seed and data give the same event log whatever the machine's speed.
// Live runs (windowed): an answer goes on at the first frame after it is ready.
//
// Expect and Pump belong to the main thread; Deliver may come from any thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace platform {

class AnswerGate {
public:
    using Ticket = uint64_t;

    // `latencySeconds` of game time between a request and its answer in a repeatable run.
    AnswerGate(bool repeatable, double latencySeconds);

    // The game clock (seconds) the moments are read from; none reads as 0.
    void SetClock(std::function<double()> gameClock);

    // A request goes out now: the ticket its answer comes back with. A service with a latency of its
    // own (the test ad network's setting) passes it; otherwise the gate's applies.
    Ticket Expect(double latencySeconds = -1);
    // The answer of `ticket`, to run on the main thread when its moment comes. Any thread.
    void Deliver(Ticket ticket, std::function<void()> answer);
    // Runs the answers that are due, in the order they were asked for; waits for a due one that has
    // not come yet (a repeatable run), giving up on it after `waitLimitSeconds` of real time with one
    // line on standard error. Returns how many ran.
    int Pump();

    bool repeatable() const { return repeatable_; }
    double latency() const { return latency_; }
    size_t outstanding() const;
    double waitLimitSeconds = 30;

private:
    struct Entry {
        double due = 0;
        bool delivered = false;
        std::function<void()> answer;
    };
    double Now() const;

    const bool repeatable_;
    const double latency_;
    std::function<double()> clock_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<Ticket, Entry> entries_;  // by ticket: request order
    Ticket next_ = 0;
};

}  // namespace platform
