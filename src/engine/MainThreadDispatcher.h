#pragma once
// Queues of actions run on the main thread. Each engine owns one, drained once a frame; work posted
// during a drain runs on the next frame, and work still queued when its engine goes is dropped with
// it, so nothing posted under one engine runs in another.
//
// Enqueue may be called from any thread and goes to the queue of the engine that is current at that
// moment (with no engine at all, to a queue of its own that Drain runs). A service that answers later from its own thread should take Poster() on the main thread
// when it starts: the poster keeps to that engine's queue whatever happens afterwards.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    void Enqueue(std::function<void()> fn);
    // Runs everything queued before the call; returns how many ran. Main thread only.
    int Drain();
    void Clear();
    // No more work is taken (the engine is going); what is queued is dropped.
    void Close();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    bool closed_ = false;
};

struct MainThreadDispatcher {
    static void Enqueue(std::function<void()> fn);
    // Drains the current engine's queue (tests drive it by hand); returns how many ran.
    static int Drain();
    static void Clear();
    // A function that posts to the current engine's queue, and to no other, from any thread.
    static std::function<void(std::function<void()>)> Poster();

    // The engine hands its queue over when it becomes current (main thread).
    static void SetCurrentQueue(std::shared_ptr<MainThreadQueue> q);
};
