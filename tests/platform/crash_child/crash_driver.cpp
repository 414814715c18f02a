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
#include <string_view>

#include "../ScratchDir.h"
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

// The look after a kill opens the file read-write, as the game does. A kill during the very first
// start-up, while the new file is being switched to WAL (a rollback-journal write), leaves a hot
// journal behind; only a writer may roll it back, so a read-only look fails with
// SQLITE_READONLY_ROLLBACK on a file the game opens fine. The close must not checkpoint: the killed
// child's log stays in place for the next child to recover.
// Returns "ok", or what was wrong with the file.
std::string Inspect(const std::string& file, Snapshot* out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The extended code tells the cases apart (776 is SQLITE_READONLY_ROLLBACK, say).
    auto failure = [&](const char* step) {
        const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return std::string(step) + ": " + detail + " (code " + std::to_string(rc) + ")";
    };
    std::string verdict;
    sqlite3_stmt* stmt = nullptr;
    if (rc != SQLITE_OK) {
        verdict = failure("open");
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                   : failure("integrity_check");
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (verdict == "ok") {
        // No prefs table is fine only for a file the child never got as far as creating it in.
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                                &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        const bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
        if (rc != SQLITE_ROW) verdict = failure("schema");
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (hasTable) {
            rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
            while (stmt != nullptr && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                int value = sqlite3_column_int(stmt, 1);
                if (key == "frame") out->frame = value;
                if (key == "twice") out->twice = value;
                if (key == "negated") out->negated = value;
                if (key.rfind("slot", 0) == 0) out->slots[std::atoi(key.c_str() + 4) & 7] = value;
                if (key == "record") out->record = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            }
            if (rc != SQLITE_DONE) verdict = failure("reading prefs");
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close_v2(db);
    return verdict;
}

// The files beside the store with their sizes, for the message of a failed look.
std::string ListFiles(const std::filesystem::path& dir) {
    std::string list;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::error_code ec;
        const auto size = entry.file_size(ec);
        list += " " + entry.path().filename().string() + "=" + (ec ? std::string("?") : std::to_string(size));
    }
    return list;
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
        ASSERT_EQ(Inspect(storeFile, &seen), "ok") << "files left in " << dir << ":" << ListFiles(dir);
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

// The end of a rollback-mode commit, where SQLite deletes the journal, is the moment a kill leaves
// a hot journal: the new page 1 is in the file while the journal still says the file was empty.
// The store passes there once, when it switches a brand-new file to WAL.
constexpr int kExitedAtJournalDelete = 77;
sqlite3_vfs* realVfs = nullptr;

int ExitInsteadOfDeletingAJournal(sqlite3_vfs*, const char* path, int syncDir) {
    constexpr std::string_view kSuffix = "-journal";
    const std::string_view name(path);
    if (name.size() >= kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix) {
        _exit(kExitedAtJournalDelete);
    }
    return realVfs->xDelete(realVfs, path, syncDir);
}

// Leaves `file` as a kill at that moment of the store's very first start-up does. A forked copy of
// this process opens the store on a file system that dies instead of deleting the journal.
void DieWhileCreating(const std::string& file) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        realVfs = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs dying = *realVfs;
        dying.zName = "exit-at-journal-delete";
        dying.xDelete = &ExitInsteadOfDeletingAJournal;
        sqlite3_vfs_register(&dying, 1);
        platform::OpenSqlitePreferences(file);
        _exit(0);  // the store opened without ever deleting a journal
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitedAtJournalDelete) << "wait status " << status;
    std::error_code ec;
    ASSERT_GT(std::filesystem::file_size(file, ec), 0u) << ec.message();
    ASSERT_GT(std::filesystem::file_size(file + "-journal", ec), 0u) << ec.message();
}

class KilledDuringFirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        ASSERT_NO_FATAL_FAILURE(DieWhileCreating(file_));
    }
    testutil::ScratchDir scratch_;
    const std::string file_ = scratch_.File("prefs.sqlite3");
};

TEST_F(KilledDuringFirstStart, StoreOpensTheFileAndKeepsWhatItWritesNext) {
    {
        std::string error;
        auto store = platform::OpenSqlitePreferences(file_, &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("frame", 1);
        store->CommitFrame();
    }
    for (const std::string& name : scratch_.List()) EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    std::string error;
    auto again = platform::OpenSqlitePreferences(file_, &error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->GetInt("frame", 0), 1);
}

TEST_F(KilledDuringFirstStart, PassesTheLookAfterAKill) {
    Snapshot seen;
    EXPECT_EQ(Inspect(file_, &seen), "ok") << "files:" << ListFiles(scratch_.path());
    EXPECT_EQ(seen.frame, 0);
}

}  // namespace
