#pragma once
// A fresh store, an in-memory event list behind the three event services, and a way to run what
// the services posted to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../core/StoreFixture.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/analytics.h"

class ServiceTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        MainThreadDispatcher::Clear();
        services_ = std::make_unique<platform::LocalEventServices>(events);
    }
    void TearDown() override {
        services_.reset();
        MainThreadDispatcher::Clear();
        StoreTest::TearDown();
    }
    // Runs posted work frame by frame until nothing more arrives.
    void DrainMainThread() {
        for (int i = 0; i < 100 && MainThreadDispatcher::Drain() > 0; ++i) {
        }
    }
    // For services on their own thread: drains until `done()` or about 10 s have passed.
    bool DrainUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            MainThreadDispatcher::Drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    platform::MemoryEventList events;
    platform::SinkSocial& social() { return services_->social; }

private:
    std::unique_ptr<platform::LocalEventServices> services_;
};
