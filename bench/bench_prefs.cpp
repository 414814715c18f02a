// Save-time figures of the SQLite preference store, as the main thread sees them.
//  (a) one frame that writes 1,000 ints and one 1 MiB string, then commits (goal: 10 ms together);
//  (b) 600 frames of 20 small writes, the commit of each frame timed (goal: worst frame 2 ms),
//      once paced at 60 frames a second (checkpoints overlap as in the game) and once flat out.
// Usage: bench_prefs [--quick]   (--quick: no paced pass)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "platform/preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Context switches of the calling thread, to tell a commit that waited (on a lock or the disk)
// from one that was only preempted by a busy machine.
struct Switches {
    long waited = 0, preempted = 0;
};

Switches ThreadSwitches() {
    Switches s;
#ifdef RUSAGE_THREAD
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0) {
        s.waited = usage.ru_nvcsw;
        s.preempted = usage.ru_nivcsw;
    }
#endif
    return s;
}

// Counts the commits slower than `limit` and what held them up.
struct SlowFrames {
    double limit = 1.0;
    int count = 0, waited = 0, preempted = 0;
    void Add(double ms, const Switches& before, const Switches& after) {
        if (ms <= limit) return;
        ++count;
        if (after.waited > before.waited) ++waited;
        if (after.preempted > before.preempted) ++preempted;
    }
    void Print(const char* what) const {
        std::printf("    %s: %d, of which waited (lock or disk): %d, preempted: %d\n", what, count, waited,
                    preempted);
    }
};

struct Stats {
    double p50 = 0, p99 = 0, max = 0;
};

Stats Summarise(std::vector<double> samples) {
    Stats s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(samples.size()))) - 1;
        return samples[std::min(i, samples.size() - 1)];
    };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.max = samples.back();
    return s;
}

class ScratchFile {
public:
    ScratchFile() {
        char pattern[] = "/tmp/da-bench-prefs-XXXXXX";
        if (mkdtemp(pattern) != nullptr) dir_ = pattern;
    }
    ~ScratchFile() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_ + "/prefs.sqlite3"; }
    bool ok() const { return !dir_.empty(); }

private:
    std::string dir_;
};

std::unique_ptr<platform::PreferenceStore> OpenOrDie(const std::string& file) {
    std::string error;
    auto store = platform::OpenSqlitePreferences(file, &error);
    if (store == nullptr) {
        std::fprintf(stderr, "bench_prefs: cannot open %s: %s\n", file.c_str(), error.c_str());
        std::exit(1);
    }
    return store;
}

std::string Record(size_t size, int seed) {
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('!' + (i * 31 + static_cast<size_t>(seed)) % 90);
    return text;
}

// (a) The big save frame.
void BigFrame() {
    ScratchFile scratch;
    if (!scratch.ok()) return;
    auto store = OpenOrDie(scratch.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("keyItemUnlock_" + std::to_string(i));

    constexpr int kReps = 30;
    std::vector<double> total, commit;
    double first = 0;
    SlowFrames slow{0.0};  // every commit
    for (int rep = 0; rep <= kReps; ++rep) {
        const std::string big = Record(1u << 20, rep);  // built outside the timed part
        const auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) store->SetInt(keys[static_cast<size_t>(i)], rep * 1000 + i);
        store->SetString("keyUserDecoreImageData", big);
        const auto t1 = Clock::now();
        const Switches before = ThreadSwitches();
        store->CommitFrame();
        const auto t2 = Clock::now();
        if (rep > 0) slow.Add(Ms(t2 - t1), before, ThreadSwitches());
        if (rep == 0) {
            first = Ms(t2 - t0);  // every key new: inserts
        } else {
            total.push_back(Ms(t2 - t0));
            commit.push_back(Ms(t2 - t1));
        }
        // A frame's worth of pause between saves, so the checkpointer runs as it would in play.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const Stats t = Summarise(total);
    const Stats c = Summarise(commit);
    std::printf("(a) 1000 int writes + one 1 MiB string, one frame, %d frames\n", kReps);
    std::printf("    writes+commit: median %.2f ms, max %.2f ms (first frame, all new keys: %.2f ms)   goal <= 10 ms\n",
                t.p50, t.max, first);
    std::printf("    commit alone:  median %.2f ms, max %.2f ms\n", c.p50, c.max);
    slow.Print("commits");
}

// (b) Many ordinary frames.
void SmallFrames(bool paced) {
    ScratchFile scratch;
    if (!scratch.ok()) return;
    auto store = OpenOrDie(scratch.path());
    // A store the size of a long-played one: a few thousand keys and the big records.
    for (int i = 0; i < 3000; ++i) store->SetInt("seed_" + std::to_string(i), i);
    store->SetString("keyUserData", Record(256 * 1024, 1));
    store->SetString("keyUserDecoreImageData", Record(1u << 20, 2));
    store->Sync();

    constexpr int kFrames = 600;
    constexpr int kWritesPerFrame = 20;
    std::vector<double> commits;
    commits.reserve(kFrames);
    SlowFrames slow;
    auto next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int w = 0; w < kWritesPerFrame; ++w) {
            const int k = (frame * 7 + w * 13) % 400;
            if (w % 5 == 4) {
                store->SetString("text_" + std::to_string(k), "frame " + std::to_string(frame));
            } else {
                store->SetInt("counter_" + std::to_string(k), frame);
            }
        }
        const Switches before = ThreadSwitches();
        const auto t0 = Clock::now();
        store->CommitFrame();
        commits.push_back(Ms(Clock::now() - t0));
        slow.Add(commits.back(), before, ThreadSwitches());
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    const Stats s = Summarise(commits);
    std::printf("(b) 600 frames x 20 small writes, %s: commit per frame p50 %.3f ms, p99 %.3f ms, max %.3f ms"
                "   goal max <= 2 ms\n",
                paced ? "paced at 60 fps" : "flat out", s.p50, s.p99, s.max);
    slow.Print("commits over 1 ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    BigFrame();
    if (!quick) SmallFrames(true);
    SmallFrames(false);
    return 0;
}
