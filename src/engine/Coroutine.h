#pragma once
// Stepwise tasks as C++20 coroutines. A task is a function returning Task that co_awaits
// NextFrame(), WaitForSeconds(s), WaitForSecondsRealtime(s), EndOfFrame(), WaitUntil(pred), or
// another Task (which then runs to its end first). Started with MonoBehaviour::StartCoroutine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Task {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double amount = 0;  // seconds to wait, from the moment the wait starts
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;  // set while awaiting a nested task
        bool done = false;
        std::exception_ptr error;  // what the body threw; the engine logs it and ends the task

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            done = true;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a Task: the child runs to its end (driven by the engine), then the parent goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
        h.promise().predicate = predicate;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitForSeconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return {WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }};
}

// Identity of a started task, for StopCoroutine. Zero is none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
