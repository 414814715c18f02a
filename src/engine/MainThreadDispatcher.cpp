/*
 * Routes posted actions to the current engine's queue, or to a process-wide one when there is
 * none, and runs them in batches. The dispatcher holds the current queue weakly, so the queue's
 * owner decides how long it lives. Each queue guards its list with its own mutex.
 */
#include "MainThreadDispatcher.h"

namespace {
// Which queue Enqueue reaches; read from any thread, written on the main thread.
std::mutex g_currentMutex;
std::weak_ptr<MainThreadQueue> g_current;

// Work posted while no engine exists (plain service tests) waits here for a Drain.
const std::shared_ptr<MainThreadQueue>& EnginelessQueue() {
    static const std::shared_ptr<MainThreadQueue> q = std::make_shared<MainThreadQueue>();
    return q;
}

std::shared_ptr<MainThreadQueue> CurrentQueue() {
    std::lock_guard<std::mutex> lock(g_currentMutex);
    if (auto q = g_current.lock()) return q;
    return EnginelessQueue();
}
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) queue_.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes the whole batch under the lock and runs it unlocked, so an action can call Enqueue
        // without deadlocking on the mutex.
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;  // freed outside the lock: a capture may post again
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(queue_);
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock that Enqueue takes, so a post either arrives before the swap and is
        // dropped, or finds the queue closed.
        closed_ = true;
        dropped.swap(queue_);
    }
}

void MainThreadDispatcher::SetCurrentQueue(std::shared_ptr<MainThreadQueue> q) {
    std::lock_guard<std::mutex> lock(g_currentMutex);
    g_current = q;
}

void MainThreadDispatcher::Enqueue(std::function<void()> fn) {
    if (auto q = CurrentQueue()) q->Enqueue(std::move(fn));
}

int MainThreadDispatcher::Drain() {
    auto q = CurrentQueue();
    return q ? q->Drain() : 0;
}

void MainThreadDispatcher::Clear() {
    if (auto q = CurrentQueue()) q->Clear();
}

std::function<void(std::function<void()>)> MainThreadDispatcher::Poster() {
    // Held weakly, so a long-lived poster does not keep the queue alive; once it is gone, posts do
    // nothing.
    std::weak_ptr<MainThreadQueue> q = CurrentQueue();
    return [q](std::function<void()> fn) {
        if (auto live = q.lock()) live->Enqueue(std::move(fn));
    };
}
