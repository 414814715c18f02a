// The remote configuration document over libcurl, on a worker thread of its own.
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/json.h"
#include "platform/remote_config.h"

namespace platform {

namespace {

// More than any configuration document we would ever publish; a bigger answer is not ours.
constexpr size_t kMaxDocumentBytes = 4u << 20;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool SupportedAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("file://") || starts("http://") || starts("https://");
}

class CurlRemoteConfig final : public RemoteConfigService {
public:
    explicit CurlRemoteConfig(std::string url) : url_(std::move(url)) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread([this] { Run(); });
    }

    ~CurlRemoteConfig() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        Post([this, done = std::move(done)] {
            DependencyStatus status = DependencyStatus::Available;
            if (url_ == "none" || url_.empty()) status = DependencyStatus::UnavailableOther;
            else if (!SupportedAddress(url_)) status = DependencyStatus::UnavailableInvalid;
            if (done) done(status);
        });
    }

    void FetchAsync(int cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override {
        Post([this, cacheExpirationSeconds, done = std::move(done)] {
            const FetchOutcome outcome = Fetch(cacheExpirationSeconds);
            if (done) done(outcome);
        });
    }

    bool Activate() override {
        std::lock_guard lock(valuesMutex_);
        if (!hasFetched_) return false;
        active_ = std::move(fetched_);
        fetched_.clear();
        hasFetched_ = false;
        return true;
    }

    std::string GetValue(const std::string& key) const override {
        std::lock_guard lock(valuesMutex_);
        auto it = active_.find(key);
        return it == active_.end() ? std::string() : it->second;
    }

    FetchInfo Info() const override {
        std::lock_guard lock(valuesMutex_);
        return info_;
    }

private:
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    FetchOutcome Fetch(int cacheExpirationSeconds) {
        {
            std::lock_guard lock(valuesMutex_);
            if (cacheExpirationSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
                NowMs() - info_.fetchTimeMs < int64_t{cacheExpirationSeconds} * 1000)
                return FetchOutcome::Completed;
            info_.lastFetchStatus = LastFetchStatus::Pending;
        }
        std::string body;
        const bool transferred = Transfer(body);
        std::string error;
        std::optional<std::map<std::string, std::string>> values;
        if (transferred) values = ParseRemoteDocument(body, &error);

        std::lock_guard lock(valuesMutex_);
        if (!values) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            return stopping_ ? FetchOutcome::Cancelled : FetchOutcome::Faulted;
        }
        fetched_ = std::move(*values);
        hasFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTimeMs = NowMs();
        return FetchOutcome::Completed;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* body = static_cast<std::string*>(user);
        const size_t n = size * count;
        if (body->size() + n > kMaxDocumentBytes) return 0;  // aborts the transfer
        body->append(data, n);
        return n;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlRemoteConfig*>(user)->stopping_ ? 1 : 0;
    }

    bool Transfer(std::string& body) {
        if (!SupportedAddress(url_)) return false;
        CURL* curl = curl_easy_init();
        if (!curl) return false;
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        // Only the schemes we mean; a redirect may not lead to a local file.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlRemoteConfig::OnData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlRemoteConfig::OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return rc == CURLE_OK;
    }

    const std::string url_;
    std::thread worker_;
    std::mutex mutex_;  // jobs and stopping
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex valuesMutex_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    FetchInfo info_;
};

}  // namespace

std::unique_ptr<RemoteConfigService> MakeCurlRemoteConfig(const std::string& url) {
    return std::make_unique<CurlRemoteConfig>(url);
}

}  // namespace platform
