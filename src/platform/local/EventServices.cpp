/*
 * Holds the process-wide set of event services, which LocalEventServices replaces with its own for
 * its lifetime. Its destructor hands previous_ back, so overlapping instances must be destroyed in
 * reverse order of creation. MemoryEventList is a sink that keeps events in memory, with a mutex
 * around each access.
 */
#include "platform/analytics.h"

namespace platform {

namespace {
EventServices& Services() {
    static EventServices services;
    return services;
}
}  // namespace

const EventServices& CurrentEventServices() { return Services(); }
void SetCurrentEventServices(const EventServices& services) { Services() = services; }

void SinkSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    // State is stored before the callback, which runs inside this call and so already finds the
    // service initialised.
    initialized_ = true;
    onHide_ = std::move(onHideUnity);
    if (onInitComplete) onInitComplete();
}

LocalEventServices::LocalEventServices(EventSink& sink)
    : analytics(sink), attribution(sink), social(sink), previous_(CurrentEventServices()) {
    SetCurrentEventServices({&analytics, &attribution, &social});
}

LocalEventServices::~LocalEventServices() { SetCurrentEventServices(previous_); }

void MemoryEventList::Write(const std::string& service, const std::string& name, const EventParams& params) {
    std::lock_guard lock(mutex_);
    events_.push_back({service, name, params});
}

// Returns a copy, so the caller can walk it while other threads write.
std::vector<RecordedEvent> MemoryEventList::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

int MemoryEventList::Count(const std::string& service, const std::string& name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : events_)
        if (e.service == service && e.name == name) ++n;
    return n;
}

void MemoryEventList::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace platform
