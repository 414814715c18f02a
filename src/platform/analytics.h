#pragma once
// The three event services the game reports to: analytics (named events with parameters), the
// attribution service (named events) and the social network SDK (start-up, app activation,
// advertiser-tracking switch, named events). On the desktop all three write to the event log
// (events.jsonl); tests read them from an in-memory list.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A parameter value: text, integer (sent as 64 bits) or floating-point number.
using EventValue = std::variant<std::string, int64_t, double>;
struct EventParam {
    std::string name;
    EventValue value;
    bool operator==(const EventParam&) const = default;
};
using EventParams = std::vector<EventParam>;

// Where events end up. `service` is "analytics", "attribution" or "social". May be called from
// any thread (ad callbacks report from the ad network's thread).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Write(const std::string& service, const std::string& name, const EventParams& params) = 0;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
};

// A real attribution SDK may throw; callers guard every call.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void SendEvent(const std::string& name) = 0;
};

// A real social SDK may throw; callers guard every call.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs once the SDK has started (or failed to); `onHideUnity(isGameShown)` runs
    // when the SDK's own screen covers the game (false) and when the game shows again (true).
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    // An app event with no value to sum and text parameters.
    virtual void LogAppEvent(const std::string& name, const EventParams& params) = 0;
};

// The services used by the running game; each may be null (the caller then skips the send).
struct EventServices {
    AnalyticsService* analytics = nullptr;
    AttributionService* attribution = nullptr;
    SocialSdk* social = nullptr;
};
const EventServices& CurrentEventServices();
void SetCurrentEventServices(const EventServices& services);

// The three services of the desktop and the tests, writing to one sink. The social SDK starts at
// once (completion is called from Init) and never hides the game on its own.
class SinkAnalytics final : public AnalyticsService {
public:
    explicit SinkAnalytics(EventSink& sink) : sink_(sink) {}
    void LogEvent(const std::string& name, const EventParams& params) override { sink_.Write("analytics", name, params); }

private:
    EventSink& sink_;
};

class SinkAttribution final : public AttributionService {
public:
    explicit SinkAttribution(EventSink& sink) : sink_(sink) {}
    void SendEvent(const std::string& name) override { sink_.Write("attribution", name, {}); }

private:
    EventSink& sink_;
};

class SinkSocial final : public SocialSdk {
public:
    explicit SinkSocial(EventSink& sink) : sink_(sink) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override { ++activations_; }
    void SetAdvertiserTrackingEnabled(bool enabled) override { trackingEnabled_ = enabled; }
    void LogAppEvent(const std::string& name, const EventParams& params) override { sink_.Write("social", name, params); }

    int activations() const { return activations_; }
    bool trackingEnabled() const { return trackingEnabled_; }
    // Lets a test play the SDK's own screen covering and uncovering the game.
    void SimulateHide(bool isGameShown) {
        if (onHide_) onHide_(isGameShown);
    }

private:
    EventSink& sink_;
    bool initialized_ = false;
    int activations_ = 0;
    bool trackingEnabled_ = false;
    std::function<void(bool)> onHide_;
};

// The three sink services together, installed as the current ones for as long as this lives.
class LocalEventServices {
public:
    explicit LocalEventServices(EventSink& sink);
    ~LocalEventServices();
    LocalEventServices(const LocalEventServices&) = delete;
    LocalEventServices& operator=(const LocalEventServices&) = delete;

    SinkAnalytics analytics;
    SinkAttribution attribution;
    SinkSocial social;

private:
    EventServices previous_;
};

// The event log file: one JSON line per event, appended across runs,
//   {"t":12.5,"service":"analytics","name":"user_session","params":{"session":1}}
// where t is `clock()` (the frame clock), params keep the order sent, ints are JSON integers and
// floats carry a decimal point. Each line is flushed as it is written. Events may come from other
// threads, so `clock` must be safe to call from any thread.
class EventLog final : public EventSink {
public:
    // Null when the file cannot be opened; `error` then says why.
    static std::unique_ptr<EventLog> Open(const std::string& path, std::function<double()> clock,
                                          std::string* error = nullptr);
    ~EventLog() override;
    void Write(const std::string& service, const std::string& name, const EventParams& params) override;

    // The line Write would append (without the line feed), for tests and tools.
    static std::string FormatLine(double t, const std::string& service, const std::string& name,
                                  const EventParams& params);

private:
    EventLog(std::FILE* file, std::function<double()> clock) : file_(file), clock_(std::move(clock)) {}
    std::mutex mutex_;
    std::FILE* file_;
    std::function<double()> clock_;
};

// Events kept in memory, for tests.
struct RecordedEvent {
    std::string service;
    std::string name;
    EventParams params;
};

class MemoryEventList final : public EventSink {
public:
    void Write(const std::string& service, const std::string& name, const EventParams& params) override;
    std::vector<RecordedEvent> Events() const;
    // How many events of that name went to that service.
    int Count(const std::string& service, const std::string& name) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedEvent> events_;
};

}  // namespace platform
