// Kills the writing child with SIGKILL at random moments and checks, after every kill, that the
// store file is intact and holds every frame the child reported as finished, whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/preferences.h"

extern char** environ;

namespace {

constexpr int kKills = 60;

struct ChildRun {
    int lastFinishedFrame = 0;  // the last frame number the child printed in full, 0 for none
    bool killed = false;
};

// Starts the child, lets it run for `runFor`, kills it and collects what it reported.
ChildRun RunAndKill(const std::string& storeFile, std::chrono::microseconds runFor) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = DA_PREFS_CRASH_CHILD;
    char* argv[] = {program.data(), const_cast<char*>(storeFile.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }

    std::string pending;
    auto consume = [&](const char* data, ssize_t n) {
        pending.append(data, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            run.lastFinishedFrame = std::atoi(pending.substr(0, end).c_str());
            pending.erase(0, end + 1);
        }
    };
    // Keep draining while it runs so a full pipe never holds the child up.
    const auto deadline = std::chrono::steady_clock::now() + runFor;
    char buffer[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;  // the child ended by itself
            consume(buffer, n);
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) consume(buffer, n);
    close(fds[0]);
    return run;
}

// What one frame wrote, read back from the file.
struct Snapshot {
    int frame = 0, twice = 0, negated = 0;
    int slots[8] = {};
    std::string record;
};

// A read-only look leaves the killed child's log in place, so the next child has to recover it.
std::string InspectReadOnly(const std::string& file, Snapshot* out) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(stmt);
            verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                       : std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                int value = sqlite3_column_int(stmt, 1);
                if (key == "frame") out->frame = value;
                if (key == "twice") out->twice = value;
                if (key == "negated") out->negated = value;
                if (key.rfind("slot", 0) == 0) out->slots[std::atoi(key.c_str() + 4) & 7] = value;
                if (key == "record") out->record = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return verdict;
}

Snapshot ReadThroughStore(platform::PreferenceStore& store) {
    Snapshot s;
    s.frame = store.GetInt("frame", 0);
    s.twice = store.GetInt("twice", 0);
    s.negated = store.GetInt("negated", 0);
    for (int i = 0; i < 8; ++i) s.slots[i] = store.GetInt("slot" + std::to_string(i), 0);
    s.record = store.GetString("record", "");
    return s;
}

// The frame's keys were committed together or not at all.
void ExpectWholeFrame(const Snapshot& s) {
    EXPECT_EQ(s.twice, s.frame * 2);
    EXPECT_EQ(s.negated, -s.frame);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.slots[i], s.frame == 0 ? 0 : s.frame + i) << "slot" << i;
    if (s.frame > 0) {
        EXPECT_EQ(s.record.rfind("frame " + std::to_string(s.frame), 0), 0u) << s.record.substr(0, 40);
        EXPECT_EQ(s.record.size() > 1000, s.frame % 64 == 0);
    }
}

TEST(PrefsCrash, KilledWriterNeverLosesAFinishedFrame) {
    std::string pattern = (std::filesystem::temp_directory_path() / "da-prefs-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string storeFile = (dir / "prefs.sqlite3").string();

    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("DA_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    std::printf("seed %u (set DA_CRASH_SEED to repeat)\n", seed);
    std::mt19937 random(seed);
    // Mostly short runs, so the kill lands anywhere: during start-up, mid-commit, mid-checkpoint.
    std::uniform_int_distribution<int> runMicros(500, 120000);

    int previousFrame = 0;
    int runsWithFrames = 0;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE("kill #" + std::to_string(i + 1) + ", seed " + std::to_string(seed));
        const ChildRun run = RunAndKill(storeFile, std::chrono::microseconds(runMicros(random)));
        ASSERT_TRUE(run.killed) << "the child ended before it was killed";
        if (run.lastFinishedFrame > 0) ++runsWithFrames;

        if (!std::filesystem::exists(storeFile)) {
            ASSERT_EQ(previousFrame, 0) << "the store file vanished";
            continue;  // killed before it ever created the file
        }
        Snapshot seen;
        ASSERT_EQ(InspectReadOnly(storeFile, &seen), "ok");
        ExpectWholeFrame(seen);
        EXPECT_GE(seen.frame, run.lastFinishedFrame) << "a reported frame was lost";
        EXPECT_GE(seen.frame, previousFrame) << "the store went back in time";
        const int frame = seen.frame;

        // Now and then through the store itself too (whose close also checkpoints the log away).
        if (i % 5 == 4) {
            std::string error;
            auto store = platform::OpenSqlitePreferences(storeFile, &error);
            ASSERT_NE(store, nullptr) << error;
            const Snapshot viaStore = ReadThroughStore(*store);
            EXPECT_EQ(viaStore.frame, frame);
            ExpectWholeFrame(viaStore);
        }
        previousFrame = frame;
        if (::testing::Test::HasFailure()) break;
    }
    // Every kill must have left the file readable: nothing was ever moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
    EXPECT_GT(runsWithFrames, 0) << "the child never finished a frame; nothing was tested";
    std::printf("%d kills, %d of them after finished frames, %d frames in the store\n", kKills, runsWithFrames,
                previousFrame);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
