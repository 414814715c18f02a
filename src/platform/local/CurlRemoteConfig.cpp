// The remote configuration document on a worker thread of its own: a file:// address is read
// directly, an http(s) one over libcurl, which is opened only then.
#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <thread>

#include "platform/headless/PlatformLog.h"
#include "platform/json.h"
#include "platform/remote_config.h"

namespace platform {

namespace {

// More than any configuration document we would ever publish; a bigger answer is not ours.
constexpr size_t kMaxDocumentBytes = 4u << 20;
// The name carries the ABI version, so the library is found where only its runtime package is
// installed, without the development symlink.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Wall-clock milliseconds since the Unix epoch, the unit in which info_.fetchTimeMs is kept and
// compared.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool IsFileAddress(const std::string& url) { return StartsWith(url, "file://"); }
bool IsWebAddress(const std::string& url) { return StartsWith(url, "http://") || StartsWith(url, "https://"); }
bool SupportedAddress(const std::string& url) { return IsFileAddress(url) || IsWebAddress(url); }

// --- file:// ------------------------------------------------------------------------------------

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path a file:// address names: no host or "localhost", %XX decoded, any query or
// fragment left off. Empty when it names none.
std::string LocalPathOf(const std::string& url) {
    std::string rest = url.substr(7);
    // Cut before decoding, so that a %3F or %23 belonging to the file name is not mistaken for a
    // query or fragment.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return {};
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return {};
    std::string path;
    for (size_t i = slash; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must be there: "%4" at the end gives -1 and the address is refused. For %41,
        // hi is 4 and lo is 1, and 4 * 16 + 1 = 65 is 'A'.
        const int hi = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (lo < 0 || (hi == 0 && lo == 0)) return {};  // a broken escape, or a NUL inside the name
        path += char(hi * 16 + lo);
        i += 2;
    }
    return path;
}

// A regular file of at most kMaxDocumentBytes, whole.
bool ReadLocalDocument(const std::string& path, std::string& body) {
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file measured is the file read.
    // Directories and devices are refused.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxDocumentBytes;
    if (ok) {
        body.resize(size_t(st.st_size));
        size_t got = 0;
        for (;;) {
            // Once the reported size has been read, more room is needed to see the end of the file
            // or further growth. The cap is one byte over the limit, so an oversized file shows up
            // as got > kMaxDocumentBytes without reading the rest.
            if (got == body.size()) body.resize(std::min(body.size() + 4096, kMaxDocumentBytes + 1));
            const ssize_t n = ::read(fd, body.data() + got, body.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += size_t(n);
            if (got > kMaxDocumentBytes) {  // it grew while we read
                ok = false;
                break;
            }
        }
        // Trims the unused room, which would otherwise reach the JSON parser as trailing NUL
        // bytes.
        body.resize(got);
    }
    ::close(fd);
    return ok;
}

// --- libcurl, loaded on first use ------------------------------------------------------------------

// The handful of libcurl calls we make. The library (and the TLS, compression and directory
// libraries under it) is opened the first time an http(s) address is used, so a start that reads
// the shipped file never maps it.
struct CurlApi {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
};

// Fn is deduced from the CurlApi field passed in, so the symbol is cast to the signature declared
// there.
template <typename Fn>
bool Bind(void* lib, const char* name, Fn& fn, std::string* why) {
    fn = reinterpret_cast<Fn>(::dlsym(lib, name));
    if (!fn) *why = std::string("no ") + name + " in it";
    return fn != nullptr;
}

// The library called `soname`, opened and started once for the whole process (never closed: libcurl
// keeps process-wide state); null when it cannot be, which is said once on standard error.
const CurlApi* LoadCurl(const std::string& soname) {
    // Held through lookup, opening and global start, so two threads asking at once cannot both run
    // curl_global_init.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlApi>> loaded;  // null: tried and failed
    std::lock_guard lock(mutex);
    auto it = loaded.find(soname);
    // A remembered failure is returned as null here, without a second attempt or message.
    if (it != loaded.end()) return it->second.get();
    auto api = std::make_unique<CurlApi>();
    std::string why;
    void* lib = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = ::dlerror();
        why = e ? e : "cannot be opened";
    } else if (!Bind(lib, "curl_global_init", api->global_init, &why) || !Bind(lib, "curl_easy_init", api->easy_init, &why) ||
               !Bind(lib, "curl_easy_setopt", api->easy_setopt, &why) ||
               !Bind(lib, "curl_easy_perform", api->easy_perform, &why) ||
               !Bind(lib, "curl_easy_cleanup", api->easy_cleanup, &why)) {
    } else if (api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        why = "it did not start";
    }
    // An empty `why` is the success flag: a failed Bind fills it in, which is why that branch
    // above has no body.
    if (!why.empty()) {
        PlatformNotice("http(s) remote configuration needs libcurl (" + soname + "): " + why +
                       "; the remote configuration is unavailable");
        api.reset();
    }
    // Entries are not erased and the table lives on the heap, so the returned pointer stays good
    // as the map grows.
    return (loaded[soname] = std::move(api)).get();
}

// Requests become jobs run one at a time, in order, by the worker; their callbacks run on that
// thread too. A fetch leaves its values in fetched_, and readers go on seeing active_ until
// Activate moves them over. mutex_ guards the queue and valuesMutex_ the values, so reading a
// value does not wait for a transfer.
class CurlRemoteConfig final : public RemoteConfigService {
public:
    CurlRemoteConfig(std::string url, std::string curlLibrary)
        : url_(std::move(url)), curlLibrary_(std::move(curlLibrary)) {
        // Started in the body, when all members are initialised: Run uses the mutex, the queue and
        // the flag, which are declared after worker_.
        worker_ = std::thread([this] { Run(); });
    }

    // Jobs still queued are dropped without calling their callbacks; a running one is waited for,
    // which keeps its captured `this` valid. It must not run from a callback, as the worker would
    // then join itself.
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
            // Tested from cheapest to dearest: libcurl is loaded only for a web address, so a file
            // address is available without it.
            if (url_ == "none" || url_.empty()) status = DependencyStatus::UnavailableOther;
            else if (!SupportedAddress(url_)) status = DependencyStatus::UnavailableInvalid;
            else if (IsWebAddress(url_) && !LoadCurl(curlLibrary_)) status = DependencyStatus::UnavailableMissing;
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
        // Each successful fetch can be activated once; a second call returns false and leaves the
        // active values alone.
        if (!hasFetched_) return false;
        active_ = std::move(fetched_);
        fetched_.clear();
        hasFetched_ = false;
        return true;
    }

    std::string GetValue(const std::string& key) const override {
        std::lock_guard lock(valuesMutex_);
        auto it = active_.find(key);
        // A missing key and an empty value look the same to the caller.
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
                // Stopping is tested before the queue, so waiting jobs do not delay shutdown.
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run with mutex_ released, so a callback may post another request, such as a fetch
            // after the dependency check.
            job();
        }
    }

    FetchOutcome Fetch(int cacheExpirationSeconds) {
        {
            std::lock_guard lock(valuesMutex_);
            // Zero or a negative expiry forces a transfer, and so does an earlier failure. The
            // product is 64-bit because an expiry above 2,147,483 seconds would overflow an int in
            // milliseconds. A hit leaves fetched_ as it is, so Activate may have nothing new.
            if (cacheExpirationSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
                NowMs() - info_.fetchTimeMs < int64_t{cacheExpirationSeconds} * 1000)
                return FetchOutcome::Completed;
            info_.lastFetchStatus = LastFetchStatus::Pending;
        }
        std::string body;
        // No lock is held here: a web transfer can take seconds, and GetValue and Activate must
        // not wait for it.
        const bool transferred = Transfer(body);
        std::string error;
        std::optional<std::map<std::string, std::string>> values;
        if (transferred) values = ParseRemoteDocument(body, &error);

        std::lock_guard lock(valuesMutex_);
        // On failure fetched_ and hasFetched_ keep their state, so an earlier document not yet
        // activated can still be.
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

    // libcurl hands over the body in pieces; a return value other than the piece's size makes the
    // transfer fail.
    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* body = static_cast<std::string*>(user);
        const size_t n = size * count;
        if (body->size() + n > kMaxDocumentBytes) return 0;  // aborts the transfer
        body->append(data, n);
        return n;
    }

    // libcurl calls this during the transfer, and a nonzero result ends it, so the destructor need
    // not sit out the full timeout.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlRemoteConfig*>(user)->stopping_ ? 1 : 0;
    }

    // Fills `body` and returns true only for a complete document; after a failure it may hold a
    // partial one, which Fetch does not parse.
    bool Transfer(std::string& body) {
        if (IsFileAddress(url_)) return ReadLocalDocument(LocalPathOf(url_), body);
        if (!IsWebAddress(url_)) return false;
        const CurlApi* api = LoadCurl(curlLibrary_);
        if (!api) return false;
        CURL* curl = api->easy_init();
        if (!curl) return false;
        api->easy_setopt(curl, CURLOPT_URL, url_.c_str());
        // Only the schemes we mean; a redirect may not lead to a local file.
        api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        // Limits the whole transfer to 15 seconds, connecting and redirects included.
        api->easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
        // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
        api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Makes an HTTP status of 400 or more an error, so that an error page is not parsed as the
        // document.
        api->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlRemoteConfig::OnData);
        api->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // Progress reporting is off by default; without this OnProgress would not be called.
        api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlRemoteConfig::OnProgress);
        api->easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode rc = api->easy_perform(curl);
        api->easy_cleanup(curl);
        return rc == CURLE_OK;
    }

    const std::string url_;
    const std::string curlLibrary_;
    std::thread worker_;
    std::mutex mutex_;  // jobs and stopping
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    // Set under mutex_ so the worker cannot miss the wake-up, and atomic because OnProgress and
    // Fetch read it without that lock.
    std::atomic<bool> stopping_{false};

    // Guards the four members below.
    mutable std::mutex valuesMutex_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    FetchInfo info_;
};

}  // namespace

std::unique_ptr<RemoteConfigService> MakeCurlRemoteConfig(const std::string& url) {
    return MakeCurlRemoteConfig(url, kCurlLibrary);
}

std::unique_ptr<RemoteConfigService> MakeCurlRemoteConfig(const std::string& url, const std::string& curlLibrary) {
    return std::make_unique<CurlRemoteConfig>(url, curlLibrary);
}

}  // namespace platform
