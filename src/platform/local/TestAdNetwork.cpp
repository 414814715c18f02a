/*
 * Imitates an ad network on the local machine: loads fill or fail by seeded chance, and shows run
 * through the game's current AdPresenter. TestAdNetwork owns a worker thread and a Shared block
 * that the ads also hold, so ads can outlive the network. A load draws its outcome at the request,
 * then Shared::Answer posts the result to the worker or books it with an AnswerGate. Each ad keeps
 * its state in an AdCore, which decides whether a late answer still counts. Full-screen ads go
 * through Shared::Present, whose events return as further answers. Ads that offer LoadAd need a
 * filled load before each show.
 */
#include "platform/local/TestAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// ---- settings -----------------------------------------------------------------------------------

namespace {

// A piece of the option for an error line: printable ASCII as it is, the rest escaped, cut short.
std::string Quote(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    // Escapes are two hex digits, so a newline comes out as \x0A: 0x0A >> 4 picks '0' and 0x0A &
    // 0xF picks 'A'. The quote and the backslash are escaped too, which keeps the end of the
    // quoted piece unambiguous. The limit of 60 counts input bytes, not output characters.
    for (size_t i = 0; i < s.size() && i < 60; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    if (s.size() > 60) out += "...";
    return out + "\"";
}

// The end pointer must reach the end of the string, so "0.5x" is refused rather than read as 0.5.
// strtod also accepts "nan" and "inf", and a range test alone would let a NaN through because both
// comparisons are false; isfinite stops it. On failure `out` is left as it was.
bool Number(const std::string& s, double lo, double hi, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Whole(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno alone and does not reset it on success, so an old
    // value would make a good number look bad. Without the check, an overflowing number would come
    // back clamped to the largest long long.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string Lower(std::string s) {
    // Touches ASCII letters alone, so the result does not depend on the locale.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Kept by hand in step with the keys that ParseTestAdSettings accepts, which prints this list when
// it meets an unknown key.
const char* TestAdSettingsHelp() {
    return "fill, banner_fill, inter_fill, video_fill, rinter_fill, open_fill, showfail, presentfail, latency, video, "
           "refresh, micros, currency, precision, seed";
}

// Works on a copy and assigns `out` only after the whole text has parsed, so a bad item leaves the
// caller's settings as they were. Settings not named in the text keep the values `out` came with,
// and an empty text succeeds without changing anything. When a key is repeated, the later item
// wins.
bool ParseTestAdSettings(const std::string& text, TestAdSettings& out, std::string* error) {
    TestAdSettings s = out;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    size_t start = 0;
    // The test is <= so that a trailing comma still yields one last, empty item, which is refused
    // as not KEY=VALUE. For "seed=7," the size is 7 and `start` becomes 7 after the comma, so the
    // loop runs once more; without the comma `start` becomes 8 and it ends.
    while (start <= text.size() && !text.empty()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        // Splits at the first '=', so any further one belongs to the value. An empty key is
        // refused here, an empty value by the check of its own key.
        const size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) return fail(Quote(item) + " is not KEY=VALUE");
        const std::string key = Lower(item.substr(0, eq));
        const std::string value = item.substr(eq + 1);
        double d = 0;
        long long n = 0;
        // The helpers write the error text themselves and return false; the target is changed only
        // by a value that passed.
        auto chance = [&](double& target) {
            if (!Number(value, 0, 1, d)) return fail(key + " takes a chance from 0 to 1, not " + Quote(value));
            target = d;
            return true;
        };
        auto seconds = [&](double& target, double hi) {
            // The limits passed in are whole numbers; the cast prints 600 instead of 600.000000.
            if (!Number(value, 0, hi, d))
                return fail(key + " takes seconds from 0 to " + std::to_string(static_cast<int>(hi)) + ", not " +
                            Quote(value));
            target = d;
            return true;
        };
        static const std::map<std::string, AdFormat> kFill = {{"banner_fill", AdFormat::Banner},
                                                             {"inter_fill", AdFormat::Interstitial},
                                                             {"video_fill", AdFormat::Rewarded},
                                                             {"rinter_fill", AdFormat::RewardedInterstitial},
                                                             {"open_fill", AdFormat::AppOpen}};
        bool ok = true;
        if (key == "fill") {
            double f = 0;
            ok = chance(f);
            // Sets every format at once, so order matters: "fill=0,banner_fill=1" fills banners
            // alone, while "banner_fill=1,fill=0" fills nothing.
            if (ok) s.fill.fill(f);
        } else if (auto it = kFill.find(key); it != kFill.end()) {
            ok = chance(s.fill[static_cast<size_t>(it->second)]);
        } else if (key == "latency") {
            ok = seconds(s.latency, 600);
        } else if (key == "video") {
            ok = seconds(s.video, 600);
        } else if (key == "refresh") {
            ok = seconds(s.refresh, 86400);
        } else if (key == "showfail") {
            ok = chance(s.showFail);
        } else if (key == "presentfail") {
            ok = chance(s.presentFail);
        } else if (key == "micros") {
            if (!Whole(value, 0, 1000000000000000LL, n))
                return fail("micros takes a whole number from 0 to 10^15, not " + Quote(value));
            s.micros = n;
        } else if (key == "currency") {
            // Either case is accepted and stored in capitals, so "eur" becomes "EUR". Only the
            // form is tested, not whether such a currency exists.
            const bool letters = value.size() == 3 && std::all_of(value.begin(), value.end(), [](char c) {
                                     return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                                 });
            if (!letters) return fail("currency takes a code of three letters, not " + Quote(value));
            s.currency = value;
            for (char& c : s.currency)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else if (key == "precision") {
            const std::string v = Lower(value);
            if (v == "unknown") s.precision = AdValuePrecision::Unknown;
            else if (v == "estimated") s.precision = AdValuePrecision::Estimated;
            else if (v == "publisher" || v == "publisherprovided") s.precision = AdValuePrecision::PublisherProvided;
            else if (v == "precise") s.precision = AdValuePrecision::Precise;
            else return fail("precision takes unknown, estimated, publisher or precise, not " + Quote(value));
        } else if (key == "seed") {
            // The upper bound is 2^32 - 1, so the cast to uint32_t below loses nothing.
            if (!Whole(value, 0, 4294967295LL, n)) return fail("seed takes a whole number from 0 to 4294967295, not " + Quote(value));
            s.seed = static_cast<uint32_t>(n);
        } else {
            return fail("unknown setting " + Quote(item.substr(0, eq)) + " (known: " + TestAdSettingsHelp() + ")");
        }
        // The helper that returned false has already set the error text.
        if (!ok) return false;
    }
    out = s;
    return true;
}

// ---- the network's thread -------------------------------------------------------------------------

// Runs jobs at their time, in the order they fall due (ties in the order posted).
class TestAdNetwork::Worker {
public:
    Worker() : thread_([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Post(double delaySeconds, std::function<void()> job) {
        // A negative delay counts as zero. The due time is taken on the steady clock, so changes
        // of the system time do not move it.
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, delaySeconds)));
        {
            std::lock_guard lock(mutex_);
            // The sequence number makes each key unique, so two jobs due at the same instant both
            // stay in the map; with numbers 4 and 5, number 4 sorts first and runs first.
            jobs_.emplace(std::make_pair(due, ++seq_), std::move(job));
        }
        wake_.notify_all();
    }

private:
    using Clock = std::chrono::steady_clock;
    void Run() {
        std::unique_lock lock(mutex_);
        // After any wake the loop looks at everything again, because the wake may mean a stop, a
        // new job due earlier than the one waited for, or nothing at all.
        while (!stopping_) {
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto first = jobs_.begin();
            if (first->first.first > Clock::now()) {
                wake_.wait_until(lock, first->first.first);
                continue;
            }
            std::function<void()> job = std::move(first->second);
            jobs_.erase(first);
            // The job runs unlocked because it may call Post, which takes the same non-recursive
            // mutex. It was moved out and erased first, so the map may change freely in the
            // meantime.
            lock.unlock();
            if (job) job();
            job = nullptr;  // what it holds goes here, on this thread, before the lock is taken again
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> jobs_;
    uint64_t seq_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts running at once
};

// ---- what the ads share with the network ------------------------------------------------------

namespace {
constexpr const char* kDomain = "local.test-ads";
AdError NoFill() { return {3, kDomain, "No fill."}; }
AdError NotReady() { return {4, kDomain, "The ad is not loaded, or was shown already."}; }
AdError ShowFailed() { return {5, kDomain, "The test network was set to fail this show."}; }
AdError NoScreen() { return {6, kDomain, "There is no screen to show the ad on."}; }
Reward TheReward() { return {"reward", 1}; }

// The tag becomes the first part of a response id. The return after the switch serves a value
// outside the enum.
const char* FormatTag(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded-interstitial";
        case AdFormat::AppOpen: return "app-open";
    }
    return "ad";
}
}  // namespace

// Held by shared_ptr by the network, its ads and the answers under way, so it lives until the last
// of them goes. Its mutex may be taken while an AdCore's is held, and Answer calls the worker and
// the gate while holding it; code that holds this mutex must not call into an AdCore that locks.
struct TestAdNetwork::Shared : std::enable_shared_from_this<TestAdNetwork::Shared> {
    TestAdSettings settings;
    Post post;
    // Not owned, and may be null. Posted answers keep the raw pointer, so the gate must outlive
    // the network and any ad that can still answer.
    AnswerGate* gate = nullptr;

    mutable std::mutex mutex;  // everything below
    std::mt19937 rng;
    Worker* worker = nullptr;  // none once the network has gone
    std::array<int, kAdFormatCount> requests{};
    uint64_t responses = 0;
    // Compared for identity and never dereferenced.
    const void* bannerOnScreen = nullptr;  // main thread: the banner whose strip shows

    // One draw of the network's own random source, whatever the chance, so the draws that follow
    // do not depend on the settings.
    bool Roll(double chance) {
        std::lock_guard lock(mutex);
        // The generator gives 32 bits; dropping 8 leaves 24, and dividing by 2^24 gives a value
        // from 0 up to but not including 1. A chance of 0 therefore never succeeds and a chance of
        // 1 always does. A raw 2147483648 becomes 8388608 / 16777216 = 0.5, which passes a chance
        // of 0.6 but not one of 0.5.
        const double u = static_cast<double>(rng() >> 8) / 16777216.0;
        return u < chance;
    }
    bool LoadFilled(AdFormat format) {
        {
            // The lock ends with this block because Roll takes the same mutex, which is not
            // recursive.
            std::lock_guard lock(mutex);
            ++requests[static_cast<size_t>(format)];
        }
        return Roll(settings.fill[static_cast<size_t>(format)]);
    }
    ResponseInfo NewResponse(AdFormat format) {
        uint64_t n;
        {
            std::lock_guard lock(mutex);
            // One counter serves all formats, so a filled banner followed by a filled rewarded ad
            // gives "banner-1" and "rewarded-2". The adapter's latency is the configured one in
            // milliseconds, 0.5 becoming 500, not a measured time.
            n = ++responses;
        }
        ResponseInfo r;
        r.responseId = std::string(FormatTag(format)) + "-" + std::to_string(n);
        r.mediationAdapterClassName = kAdapterClassName;
        r.adapterResponses.push_back(
            {kAdapterClassName, "Local test ads", static_cast<int64_t>(std::llround(settings.latency * 1000))});
        return r;
    }
    AdValue Value() const { return AdValue{settings.micros, settings.currency, settings.precision}; }

    // `answer` comes from the network's thread `latency` seconds from now. Through a gate it reaches
    // the game at a moment of game time fixed now (the gate holds it until then).
    void Answer(double latency, std::function<void()> answer) {
        // Held across the post so that the worker cannot go away between the test and the call:
        // the network's destructor clears the pointer under this same lock before it destroys the
        // worker. Without a gate, an answer asked for after that is dropped.
        std::lock_guard lock(mutex);
        if (!gate) {
            if (worker) worker->Post(latency, std::move(answer));
            return;
        }
        // The ticket is taken on the caller's thread, before anything is posted, so the moment of
        // the answer does not depend on how the worker is scheduled.
        const AnswerGate::Ticket ticket = gate->Expect(latency);
        AnswerGate* g = gate;
        if (!worker) {
            g->Deliver(ticket, nullptr);  // nothing more will come; the game must not wait for it
            return;
        }
        // With a repeatable gate the worker hands the answer over at once, since the gate does the
        // waiting; otherwise the worker waits out the latency itself.
        worker->Post(g->repeatable() ? 0.0 : latency,
                     [g, ticket, answer = std::move(answer)]() mutable { g->Deliver(ticket, std::move(answer)); });
    }

    // Shows a full-screen ad through the game; its events come back as answers of the network.
    bool Present(AdFormat format, double videoSeconds, bool closable, std::function<void()> shown,
                 std::function<void()> videoEnded, std::function<void()> closed) {
        AdPresenter* presenter = CurrentAdPresenter();
        // False here, or from the presenter below, means nothing was shown, and none of the
        // callbacks is called by this method. The callers turn it into their own failure.
        if (!presenter) return false;
        AdPresentation p;
        p.format = format;
        p.videoSeconds = videoSeconds;
        p.closableDuringVideo = closable;
        AdPresentationEvents e;
        // The presenter may hold these longer than the ads live: they keep what they answer through.
        auto asAnswer = [keep = shared_from_this()](std::function<void()> fn) -> std::function<void()> {
            // An empty callback stays empty instead of becoming a wrapper around nothing. A filled
            // one is posted with no delay when the presenter reports it, so the handlers run as
            // network answers and not inside the presenter's call.
            if (!fn) return nullptr;
            return [keep, fn] { keep->Answer(0, fn); };
        };
        e.shown = asAnswer(std::move(shown));
        e.videoEnded = asAnswer(std::move(videoEnded));
        auto closedAnswer = asAnswer(std::move(closed));
        // The presenter passes a flag on closing; it is ignored, so the ads treat every way of
        // closing alike.
        e.closed = [closedAnswer](bool) {
            if (closedAnswer) closedAnswer();
        };
        return presenter->PresentFullScreen(p, std::move(e));
    }
};

// ---- the ads ----------------------------------------------------------------------------------------

namespace {

// A load goes from Idle to Loading, then to Loaded, or back to Idle on no fill. A show turns
// Loaded into Used, and a new load may start from Idle, Loaded or Used. Destroyed is final for
// loads and shows.
enum class AdState { Idle, Loading, Loaded, Used, Destroyed };
using SharedPtr = std::shared_ptr<TestAdNetwork::Shared>;

// Load state and response of one ad object, safe from any thread.
class AdCore {
public:
    AdCore(SharedPtr shared, AdFormat format) : shared(std::move(shared)), format(format) {}

    // Starts a load; false when one is under way or the ad is gone. `generation` names it.
    bool BeginLoad(uint64_t& generation) {
        std::lock_guard lock(mutex_);
        // Loading again over a loaded ad gives that ad up at once: it cannot be shown while the
        // new load runs, nor afterwards if that load finds no fill.
        if (state_ == AdState::Destroyed || state_ == AdState::Loading) return false;
        state_ = AdState::Loading;
        generation = ++generation_;
        return true;
    }
    // The end of load `generation`; false when the ad has gone or a newer load replaced it.
    bool EndLoad(uint64_t generation, bool filled) {
        std::lock_guard lock(mutex_);
        // Destroy also raises the generation, so an answer under way when the ad is destroyed is
        // turned away here and raises no event.
        if (state_ == AdState::Destroyed || generation != generation_) return false;
        state_ = filled ? AdState::Loaded : AdState::Idle;
        // Takes Shared::mutex while this object's mutex is held, which fixes the order of the two
        // locks. A load without fill keeps the earlier response.
        if (filled) response_ = shared->NewResponse(format);
        return true;
    }
    // For formats whose object is made only once its load has filled, so that they start out ready
    // to show.
    void MarkLoaded() {
        std::lock_guard lock(mutex_);
        state_ = AdState::Loaded;
        response_ = shared->NewResponse(format);
    }
    // Takes the loaded ad for a show: false when there is none (not loaded, shown already, gone).
    bool Use() {
        // Test and change happen under one lock, so two shows at the same time cannot both take
        // the same loaded ad.
        std::lock_guard lock(mutex_);
        if (state_ != AdState::Loaded) return false;
        state_ = AdState::Used;
        return true;
    }
    bool Is(AdState s) const {
        std::lock_guard lock(mutex_);
        return state_ == s;
    }
    bool Gone() const { return Is(AdState::Destroyed); }
    void Destroy() {
        std::lock_guard lock(mutex_);
        state_ = AdState::Destroyed;
        ++generation_;
    }
    ResponseInfo Response() const {
        std::lock_guard lock(mutex_);
        return response_;
    }

    const SharedPtr shared;
    const AdFormat format;

private:
    mutable std::mutex mutex_;
    AdState state_ = AdState::Idle;
    uint64_t generation_ = 0;
    ResponseInfo response_;
};

class TestInterstitial final : public InterstitialAd, public std::enable_shared_from_this<TestInterstitial> {
public:
    explicit TestInterstitial(SharedPtr shared) : core_(std::move(shared), AdFormat::Interstitial) {}

    void LoadAd(const AdRequest&) override {
        uint64_t generation = 0;
        // A call while a load is under way is ignored: no event, no count and no random draw. The
        // outcome is drawn below at the request rather than in the answer, so draws follow the
        // order of the requests. The captured `self` keeps the ad alive until its answer has come.
        if (!core_.BeginLoad(generation)) return;
        const bool filled = core_.shared->LoadFilled(core_.format);
        auto self = shared_from_this();
        core_.shared->Answer(core_.shared->settings.latency, [self, generation, filled] {
            if (!self->core_.EndLoad(generation, filled)) return;
            if (filled) self->OnAdLoaded.Raise();
            else self->OnAdFailedToLoad.Raise(NoFill());
        });
    }
    bool IsLoaded() const override { return core_.Is(AdState::Loaded); }
    void Show() override {
        auto self = shared_from_this();
        // Failures are reported as answers too, so the handler does not run inside Show(), and
        // nothing is raised if the ad is destroyed in between.
        auto failed = [self](AdError e) {
            self->core_.shared->Answer(0, [self, e] {
                if (!self->core_.Gone()) self->OnAdFailedToShow.Raise(e);
            });
        };
        // The order of these steps matters. A show of an ad that is not ready makes no random
        // draw, while a show that fails by chance or for want of a screen has already used the ad
        // up, so the game must load again after either.
        if (!core_.Use()) return failed(NotReady());
        if (core_.shared->Roll(core_.shared->settings.showFail)) return failed(ShowFailed());
        // Not closable during the video. The paid event follows the opening event in the same
        // answer, so a show that never opens brings in no value.
        const bool shown = core_.shared->Present(
            core_.format, core_.shared->settings.video, false,
            [self] {
                if (self->core_.Gone()) return;
                self->OnAdOpening.Raise();
                self->OnPaidEvent.Raise(self->core_.shared->Value());
            },
            nullptr,
            [self] {
                if (!self->core_.Gone()) self->OnAdClosed.Raise();
            });
        if (!shown) failed(NoScreen());
    }
    void Destroy() override { core_.Destroy(); }
    ResponseInfo GetResponseInfo() const override { return core_.Response(); }

private:
    AdCore core_;
};

// Works like the interstitial except for the reward, which depends on the presenter reporting the
// end of the video and not on the closing. The viewer may close during the video, so a close by
// itself earns nothing.
class TestRewarded final : public RewardedAd, public std::enable_shared_from_this<TestRewarded> {
public:
    explicit TestRewarded(SharedPtr shared) : core_(std::move(shared), AdFormat::Rewarded) {}

    void LoadAd(const AdRequest&) override {
        uint64_t generation = 0;
        if (!core_.BeginLoad(generation)) return;
        const bool filled = core_.shared->LoadFilled(core_.format);
        auto self = shared_from_this();
        core_.shared->Answer(core_.shared->settings.latency, [self, generation, filled] {
            if (!self->core_.EndLoad(generation, filled)) return;
            if (filled) self->OnAdLoaded.Raise();
            else self->OnAdFailedToLoad.Raise(NoFill());
        });
    }
    bool IsLoaded() const override { return core_.Is(AdState::Loaded); }
    void Show() override {
        auto self = shared_from_this();
        auto failed = [self](AdError e) {
            self->core_.shared->Answer(0, [self, e] {
                if (!self->core_.Gone()) self->OnAdFailedToShow.Raise(e);
            });
        };
        if (!core_.Use()) return failed(NotReady());
        if (core_.shared->Roll(core_.shared->settings.showFail)) return failed(ShowFailed());
        const bool shown = core_.shared->Present(
            core_.format, core_.shared->settings.video, true,
            [self] {
                if (self->core_.Gone()) return;
                self->OnAdOpening.Raise();
                self->OnPaidEvent.Raise(self->core_.shared->Value());
            },
            [self] {
                if (!self->core_.Gone()) self->OnUserEarnedReward.Raise(TheReward());
            },
            [self] {
                if (!self->core_.Gone()) self->OnAdClosed.Raise();
            });
        if (!shown) failed(NoScreen());
    }
    void Destroy() override { core_.Destroy(); }
    ResponseInfo GetResponseInfo() const override { return core_.Response(); }

private:
    AdCore core_;
};

class TestRewardedInterstitial final : public RewardedInterstitialAd,
                                       public std::enable_shared_from_this<TestRewardedInterstitial> {
public:
    explicit TestRewardedInterstitial(SharedPtr shared) : core_(std::move(shared), AdFormat::RewardedInterstitial) {
        // The object is created inside a successful answer of LoadRewardedInterstitialAd and has
        // no load of its own: it can be shown once, and another show needs another object.
        core_.MarkLoaded();
    }
    bool CanShowAd() const override { return core_.Is(AdState::Loaded); }
    void Show(std::function<void(Reward)> onEarned) override {
        auto self = shared_from_this();
        auto failed = [self](AdError e) {
            self->core_.shared->Answer(0, [self, e] {
                if (!self->core_.Gone()) self->OnAdFailedToPresentFullScreenContent.Raise(e);
            });
        };
        if (!core_.Use()) return failed(NotReady());
        // The formats handed over ready loaded draw against presentFail; the interstitial and
        // rewarded ads use showFail.
        if (core_.shared->Roll(core_.shared->settings.presentFail)) return failed(ShowFailed());
        const bool shown = core_.shared->Present(
            core_.format, core_.shared->settings.video, true,
            [self] {
                if (self->core_.Gone()) return;
                self->OnAdDidPresentFullScreenContent.Raise();
                self->OnPaidEvent.Raise(self->core_.shared->Value());
            },
            [self, onEarned] {
                // The reward goes to the callback given to this Show call, which may be empty, and
                // not to an event.
                if (!self->core_.Gone() && onEarned) onEarned(TheReward());
            },
            [self] {
                if (!self->core_.Gone()) self->OnAdDidDismissFullScreenContent.Raise();
            });
        if (!shown) failed(NoScreen());
    }
    void Destroy() override { core_.Destroy(); }
    ResponseInfo GetResponseInfo() const override { return core_.Response(); }

private:
    AdCore core_;
};

class TestAppOpen final : public AppOpenAd, public std::enable_shared_from_this<TestAppOpen> {
public:
    explicit TestAppOpen(SharedPtr shared) : core_(std::move(shared), AdFormat::AppOpen) { core_.MarkLoaded(); }
    bool CanShowAd() const override { return core_.Is(AdState::Loaded); }
    void Show() override {
        auto self = shared_from_this();
        auto failed = [self](AdError e) {
            self->core_.shared->Answer(0, [self, e] {
                if (!self->core_.Gone()) self->OnAdFailedToPresentFullScreenContent.Raise(e);
            });
        };
        if (!core_.Use()) return failed(NotReady());
        if (core_.shared->Roll(core_.shared->settings.presentFail)) return failed(ShowFailed());
        // A still picture with a way into the game: no video to wait for.
        const bool shown = core_.shared->Present(
            core_.format, 0, true,
            [self] {
                if (self->core_.Gone()) return;
                self->OnAdDidPresentFullScreenContent.Raise();
                self->OnPaidEvent.Raise(self->core_.shared->Value());
            },
            nullptr,
            [self] {
                if (!self->core_.Gone()) self->OnAdDidDismissFullScreenContent.Raise();
            });
        if (!shown) failed(NoScreen());
    }
    void Destroy() override { core_.Destroy(); }
    ResponseInfo GetResponseInfo() const override { return core_.Response(); }

private:
    AdCore core_;
};

// Repeats its loads by itself and shares one strip on the screen with any other banner. Its events
// are raised from answers, while the strip is handled on the main thread, reached through
// Shared::post.
class TestBanner final : public BannerView, public std::enable_shared_from_this<TestBanner> {
public:
    TestBanner(SharedPtr shared, AdPosition position, float widthPixels, float heightPixels)
        : core_(std::move(shared), AdFormat::Banner), position_(position), width_(widthPixels), height_(heightPixels) {}

    void LoadAd(const AdRequest&) override {
        uint64_t generation = 0;
        if (!core_.BeginLoad(generation)) return;
        const bool filled = core_.shared->LoadFilled(core_.format);
        auto self = shared_from_this();
        core_.shared->Answer(core_.shared->settings.latency, [self, generation, filled] {
            if (!self->core_.EndLoad(generation, filled)) return;
            if (filled) {
                self->OnBannerAdLoaded.Raise();
                self->OnAdPaid.Raise(self->core_.shared->Value());
                // Answers need not arrive on the main thread, so the drawing is handed over. By
                // the time it runs the banner may be hidden or destroyed; PutOnScreen checks
                // again.
                self->core_.shared->post([self] { self->PutOnScreen(); });
            } else {
                self->OnBannerAdLoadFailed.Raise(NoFill());
            }
            // The network refreshes a banner by itself; a failed one is tried again at the same pace.
            const double refresh = self->core_.shared->settings.refresh;
            // The wait starts at the answer, not at the request: with latency 1 and refresh 30, a
            // request at 0 is answered at 1 and the next goes out at 31. The pending answer holds
            // the banner, so dropping the last outside pointer does not end the cycle; Destroy()
            // does. A refresh of 0 turns it off.
            if (refresh > 0)
                self->core_.shared->Answer(refresh, [self] {
                    if (!self->core_.Gone()) self->LoadAd(AdRequest{});
                });
        });
    }
    void Show() override {
        // May be called before anything has loaded: the wish is remembered, and the answer of the
        // load puts the banner up.
        visible_ = true;
        PutOnScreen();
    }
    void Hide() override {
        visible_ = false;
        TakeOffScreen();
    }
    void Destroy() override {
        // Comes first so that a PutOnScreen still waiting on the main thread finds the banner gone
        // and does not bring the strip back.
        core_.Destroy();
        TakeOffScreen();
    }
    float GetHeightInPixels() const override { return height_; }
    float GetWidthInPixels() const override { return width_; }
    ResponseInfo GetResponseInfo() const override { return core_.Response(); }

private:
    // Main thread.
    void PutOnScreen() {
        // Asks for a response id rather than the Loaded state, because a refresh moves the state
        // to Loading, and to Idle if it fails, while the earlier ad is still good to show.
        if (core_.Gone() || !visible_ || core_.Response().responseId.empty()) return;
        AdPresenter* presenter = CurrentAdPresenter();
        if (!presenter) return;
        // The presenter may keep the tap handler for as long as the strip is up; a weak pointer
        // keeps that from holding the banner alive.
        std::weak_ptr<TestBanner> weak = weak_from_this();
        presenter->ShowBanner(position_, width_, height_, [weak] {
            if (auto self = weak.lock()) self->Tapped();
        });
        std::lock_guard lock(core_.shared->mutex);
        core_.shared->bannerOnScreen = this;
    }
    void TakeOffScreen() {
        {
            std::lock_guard lock(core_.shared->mutex);
            // The strip may have passed to another banner. If A was shown and then B, hiding A
            // stops here and leaves B's strip alone. The lock ends before the presenter is called.
            if (core_.shared->bannerOnScreen != this) return;
            core_.shared->bannerOnScreen = nullptr;
        }
        if (AdPresenter* presenter = CurrentAdPresenter()) presenter->HideBanner();
    }
    // The viewer tapped the banner: its page opens over the game until closed.
    void Tapped() {
        if (core_.Gone()) return;
        auto self = shared_from_this();
        // Does not go through Use(), so a banner can be tapped again and again on one load. There
        // is no video, hence no callback for its end.
        const bool shown = core_.shared->Present(
            AdFormat::Banner, 0, true,
            [self] {
                if (!self->core_.Gone()) self->OnAdFullScreenContentOpened.Raise();
            },
            nullptr,
            [self] {
                if (!self->core_.Gone()) self->OnAdFullScreenContentClosed.Raise();
            });
        (void)shown;  // another ad is up: the tap does nothing
    }

    AdCore core_;
    const AdPosition position_;
    const float width_, height_;
    bool visible_ = true;  // main thread
};

}  // namespace

// ---- the network ----------------------------------------------------------------------------------

TestAdNetwork::TestAdNetwork(const TestAdSettings& settings, Post post, AnswerGate* gate)
    : worker_(std::make_unique<Worker>()), shared_(std::make_shared<Shared>()) {
    // The worker's thread is already running but has no jobs, and no ad exists yet, so these
    // fields can be set without the lock. Without a `post`, functions run at once on the thread
    // that hands them over. Without a seed the generator starts from 1, so the sequence of draws
    // is the same each time; changing the seed through settings() later does not reseed it.
    shared_->settings = settings;
    shared_->post = post ? std::move(post) : Post([](std::function<void()> fn) { fn(); });
    shared_->gate = gate;
    shared_->rng.seed(settings.seed.value_or(1));
    shared_->worker = worker_.get();
}

TestAdNetwork::~TestAdNetwork() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->worker = nullptr;  // ads that outlive the network answer nothing more
    }
    // Done after the lock is released: it waits for a running job, and that job may itself call
    // Answer, which needs the same mutex. Holding it here would deadlock.
    worker_.reset();
}

// The ads read this same object, so a change applies to what follows: fill and latency at the next
// request, the video length and the failure chances at the next show.
TestAdSettings& TestAdNetwork::settings() { return shared_->settings; }

// Counts filled and unfilled requests alike, the banner's own refreshes included.
int TestAdNetwork::loadRequests(AdFormat format) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->requests[static_cast<size_t>(format)];
}

void TestAdNetwork::SetRequestConfiguration(const RequestConfiguration&) {
    // Every request of the test network is a test request already.
}

void TestAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    // Answered with no delay whatever the latency setting, but still through Answer, so
    // `onComplete` is not called from inside this method.
    shared_->Answer(0, [onComplete = std::move(onComplete)] {
        AdapterStatusMap map;
        map[kAdapterClassName] = AdapterStatus{AdapterState::Ready, "Ready", 0};
        if (onComplete) onComplete(map);
    });
}

AdSize TestAdNetwork::AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) {
    AdPresenter* presenter = CurrentAdPresenter();
    // Falls back to 1 without a presenter or with a scale that is not positive, since the screen
    // width is divided by it.
    const float ppu = presenter && presenter->PixelsPerUnit() > 0 ? presenter->PixelsPerUnit() : 1.0f;
    const float screen = presenter ? presenter->ScreenWidthPixels() / ppu : 1080.0f;
    const float w = width == AdSize::kFullWidth ? screen : static_cast<float>(width);
    // A sixteenth of the width in portrait, a twenty-fourth in landscape, kept between 50 and 90.
    const float share = orientation == ScreenOrientation::Portrait ? 16.0f : 24.0f;
    // With no presenter and full width, portrait gives 1080 / 16 = 67.5, rounded to 68; landscape
    // gives 1080 / 24 = 45, raised to 50. A width of 1600 in portrait gives 100, cut to 90. The
    // width is returned as it was passed, so the full-width mark survives for CreateBannerView to
    // resolve.
    const int height = std::clamp(static_cast<int>(std::lround(w / share)), 50, 90);
    return AdSize{width, height, true};
}

std::shared_ptr<BannerView> TestAdNetwork::CreateBannerView(const std::string&, AdSize size, AdPosition position) {
    AdPresenter* presenter = CurrentAdPresenter();
    const float ppu = presenter && presenter->PixelsPerUnit() > 0 ? presenter->PixelsPerUnit() : 1.0f;
    const float screenWidth = presenter ? presenter->ScreenWidthPixels() : 1080.0f;
    // Sizes come in units and the banner wants pixels: at 2.5 pixels per unit, 320 by 50 becomes
    // 800 by 125. A full-width banner takes the screen width, which is in pixels already and must
    // not be scaled again.
    const float width = size.width == AdSize::kFullWidth ? screenWidth : static_cast<float>(size.width) * ppu;
    return std::make_shared<TestBanner>(shared_, position, width, std::round(static_cast<float>(size.height) * ppu));
}

std::shared_ptr<InterstitialAd> TestAdNetwork::CreateInterstitialAd(const std::string&) {
    // The ad starts unloaded. It has to be made through make_shared because its methods call
    // shared_from_this().
    return std::make_shared<TestInterstitial>(shared_);
}

std::shared_ptr<RewardedAd> TestAdNetwork::CreateRewardedAd(const std::string&) {
    return std::make_shared<TestRewarded>(shared_);
}

void TestAdNetwork::LoadRewardedInterstitialAd(const std::string&, const AdRequest&,
                                               AdLoadCallback<RewardedInterstitialAd> done) {
    // Counted and drawn at the request, even if `done` is empty. The ad itself is made only in the
    // answer, so the caller gets either an ad and no error or a null ad and NoFill. The answer
    // captures the shared block and not `this`.
    const bool filled = shared_->LoadFilled(AdFormat::RewardedInterstitial);
    SharedPtr shared = shared_;
    shared_->Answer(shared_->settings.latency, [shared, filled, done = std::move(done)] {
        if (!done) return;
        if (filled) done(std::make_shared<TestRewardedInterstitial>(shared), std::nullopt);
        else done(nullptr, NoFill());
    });
}

void TestAdNetwork::LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&,
                                  AdLoadCallback<AppOpenAd> done) {
    // Same path as the rewarded interstitial; the orientation has no effect on the outcome.
    const bool filled = shared_->LoadFilled(AdFormat::AppOpen);
    SharedPtr shared = shared_;
    shared_->Answer(shared_->settings.latency, [shared, filled, done = std::move(done)] {
        if (!done) return;
        if (filled) done(std::make_shared<TestAppOpen>(shared), std::nullopt);
        else done(nullptr, NoFill());
    });
}

}  // namespace platform
