/*
 * Keeps the process-wide current remote configuration, turns a JSON document into key and text
 * pairs, and implements the service in memory. There a fetch copies `document` to fetched_,
 * Activate copies that to active_, and GetValue reads only active_. With deferCallbacks set,
 * requests wait in pending_ until RunPending.
 */
#include <stdexcept>

#include "platform/json.h"
#include "platform/remote_config.h"

namespace platform {

namespace {
RemoteConfigService*& Current() {
    static RemoteConfigService* service = nullptr;
    return service;
}
}  // namespace

RemoteConfigService* CurrentRemoteConfig() { return Current(); }
// Only the pointer is kept, so the owner must install another or null before destroying the
// service.
void SetCurrentRemoteConfig(RemoteConfigService* service) { Current() = service; }

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

std::optional<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text, std::string* error) {
    // Depth is measured on the raw text, before any tree is built, and so gets its own error
    // message.
    if (JsonNestingDepth(text) > kRemoteDocumentMaxDepth) {
        if (error) *error = "the document is nested deeper than 64 levels";
        return std::nullopt;
    }
    auto doc = ParseJson(text, kRemoteDocumentMaxDepth);
    if (!doc || !doc->is_object()) {
        if (error) *error = doc ? "the document is not a JSON object" : "the document is not JSON";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        // Strings are stored without quotes, other values as JSON text: {"a":"x","b":1.0,"c":[1]}
        // gives x, 1.0 and [1].
        values[it.key()] = it->is_string() ? it->get<std::string>() : DumpJson(*it);
    }
    return values;
}

void MemoryRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    auto run = [this, done = std::move(done)] {
        if (done) done(dependencyStatus);
    };
    if (deferCallbacks) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(run));
    } else {
        run();
    }
}

void MemoryRemoteConfig::FetchAsync(int /*cacheExpirationSeconds*/, std::function<void(FetchOutcome)> done) {
    // The whole fetch is in the job, so a deferred one changes neither the values nor Info until
    // RunPending, and uses the outcome set by then.
    auto run = [this, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            ++fetches_;
            if (fetchOutcome == FetchOutcome::Completed) {
                fetched_ = document;
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTimeMs = 1;
            } else {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
        }
        // Called after the lock is released, because the callback may call Activate or GetValue,
        // which take the same mutex.
        if (done) done(fetchOutcome);
    };
    if (deferCallbacks) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(run));
    } else {
        run();
    }
}

bool MemoryRemoteConfig::Activate() {
    std::lock_guard lock(mutex_);
    if (!hasFetched_) return false;
    active_ = fetched_;
    // A further Activate returns false until another fetch completes.
    hasFetched_ = false;
    ++activations_;
    return true;
}

std::string MemoryRemoteConfig::GetValue(const std::string& key) const {
    if (throwOnGetValue) throw std::runtime_error("remote configuration read failed");
    std::lock_guard lock(mutex_);
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

FetchInfo MemoryRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void MemoryRemoteConfig::RunPending() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out first lets jobs lock mutex_ and queue new requests, which wait for
        // the next RunPending.
        work.swap(pending_);
    }
    for (auto& fn : work) fn();
}

}  // namespace platform
