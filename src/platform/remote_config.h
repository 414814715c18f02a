#pragma once
// The remote configuration service: a JSON document of named values, fetched on the service's own
// thread, activated, then read key by key as text. On the desktop the document comes from a file://
// address (read directly) or an http:// or https:// one (over libcurl, loaded only for it); the
// address "none" makes the service unavailable.
// Tests use the in-memory service with a settable document and outcome.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class FetchOutcome { Completed, Cancelled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t fetchTimeMs = 0;           // wall clock of the last successful fetch
    int64_t throttledEndTimeMs = 0;    // while throttled, when fetching may resume
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Calls `done` (on any thread) with whether the service can be used.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Fetches the document unless the last successful fetch is younger than
    // `cacheExpirationSeconds` (0: always fetch). `done` runs on the service's thread once the
    // fetched values are stored (not yet active).
    virtual void FetchAsync(int cacheExpirationSeconds, std::function<void(FetchOutcome)> done) = 0;
    // Makes the last fetched values the active ones; true when something new became active.
    // Safe from any thread.
    virtual bool Activate() = 0;
    // The active value of `key` as text: a string member as it stands, any other member as its
    // compact JSON text; "" for a key the document does not have. Safe from any thread.
    virtual std::string GetValue(const std::string& key) const = 0;
    virtual FetchInfo Info() const = 0;
};

// The service used by the running game (set by the app or a test); may be null.
RemoteConfigService* CurrentRemoteConfig();
void SetCurrentRemoteConfig(RemoteConfigService* service);

// A remote document nested deeper than this is refused whole.
constexpr int kRemoteDocumentMaxDepth = 64;

// Turns a fetched document into its values; none when the text is not a JSON object of at most
// kRemoteDocumentMaxDepth levels (`error` says why).
std::optional<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text, std::string* error);

// The desktop service on a worker thread of its own. The destructor stops the worker (an ongoing
// transfer is given up within a fraction of a second). For an http(s) address libcurl is opened,
// by `curlLibrary` (the system's libcurl.so.4 by default), once per process; when it cannot be,
// one line on standard error says so, the dependency check answers UnavailableMissing and every
// fetch fails.
std::unique_ptr<RemoteConfigService> MakeCurlRemoteConfig(const std::string& url);
std::unique_ptr<RemoteConfigService> MakeCurlRemoteConfig(const std::string& url, const std::string& curlLibrary);

// For tests: values and outcomes set by the test; callbacks run on the calling thread at once, or
// later on RunPending() when `deferCallbacks` is set.
class MemoryRemoteConfig final : public RemoteConfigService {
public:
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    FetchOutcome fetchOutcome = FetchOutcome::Completed;
    bool deferCallbacks = false;
    bool throwOnGetValue = false;  // plays a service that throws when read
    std::map<std::string, std::string> document;  // what a fetch brings

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void FetchAsync(int cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    bool Activate() override;
    std::string GetValue(const std::string& key) const override;
    FetchInfo Info() const override;

    void RunPending();
    int fetchCount() const { return fetches_; }
    int activations() const { return activations_; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    FetchInfo info_;
    int fetches_ = 0;
    int activations_ = 0;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
