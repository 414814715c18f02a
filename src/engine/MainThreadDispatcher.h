#pragma once
// A thread-safe queue of actions drained on the main thread once a frame. Services that answer on
// their own thread post here; work posted during a drain runs on the next frame.
#include <functional>

struct MainThreadDispatcher {
    static void Enqueue(std::function<void()> fn);
    // Runs everything queued before the call; returns how many ran. Main thread only.
    static int Drain();
    static void Clear();
};
