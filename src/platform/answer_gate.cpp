/*
 * Holds each answer under a ticket until the main thread's Pump collects it. Expect creates the
 * entry with its due time, Deliver fills it and wakes a waiting Pump, and Pump erases it before
 * running the answer. One mutex guards the entries; the clock is read outside it.
 */
#include "platform/answer_gate.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform {

AnswerGate::AnswerGate(bool repeatable, double latencySeconds)
    : repeatable_(repeatable), latency_(latencySeconds > 0 ? latencySeconds : 0) {}

void AnswerGate::SetClock(std::function<double()> gameClock) { clock_ = std::move(gameClock); }

double AnswerGate::Now() const { return clock_ ? clock_() : 0.0; }

AnswerGate::Ticket AnswerGate::Expect(double latencySeconds) {
    // Zero is a latency in its own right, due at once; only a negative one falls back to the
    // gate's.
    const double due = Now() + (latencySeconds >= 0 ? latencySeconds : latency_);
    std::lock_guard lock(mutex_);
    const Ticket t = ++next_;
    entries_[t].due = due;
    return t;
}

void AnswerGate::Deliver(Ticket ticket, std::function<void()> answer) {
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(ticket);
        if (it == entries_.end() || it->second.delivered) return;  // given up on, or answered twice
        it->second.delivered = true;
        it->second.answer = std::move(answer);
    }
    arrived_.notify_all();
}

size_t AnswerGate::outstanding() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

int AnswerGate::Pump() {
    // The slack absorbs rounding: 0.1 + 0.2 gives a due time just above 0.3, which a clock reading
    // 0.3 would otherwise miss.
    const double now = Now() + 1e-9;
    std::vector<std::function<void()>> ready;
    {
        std::unique_lock lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            Entry& e = it->second;
            if (!repeatable_) {
                if (e.delivered) {
                    ready.push_back(std::move(e.answer));
                    it = entries_.erase(it);
                } else {
                    ++it;
                }
                continue;
            }
            if (e.due > now) {
                ++it;  // held: its moment has not come
                continue;
            }
            if (!e.delivered) {
                const auto limit = std::chrono::duration<double>(waitLimitSeconds);
                // The wait releases the mutex so Deliver can get in; inserts leave the map
                // iterator valid, and only Pump erases.
                if (!arrived_.wait_for(lock, limit, [&] { return e.delivered; })) {
                    std::fprintf(stderr, "doll-atelier: a service did not answer within %.0f s; its answer is dropped\n",
                                 waitLimitSeconds);
                    it = entries_.erase(it);
                    continue;
                }
            }
            ready.push_back(std::move(e.answer));
            it = entries_.erase(it);
        }
    }
    // Run with the mutex released, so an answer may call Expect itself; that new request waits for
    // a later Pump. An empty answer is counted but not called.
    for (auto& fn : ready)
        if (fn) fn();
    return static_cast<int>(ready.size());
}

}  // namespace platform
