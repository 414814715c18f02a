#include "MainThreadDispatcher.h"

#include <mutex>
#include <vector>

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        batch.swap(g_queue);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

void MainThreadDispatcher::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}
