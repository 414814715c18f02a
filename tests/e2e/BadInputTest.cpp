// The app given broken input: odd script files, absurd waits, an empty data folder name, a script
// saved with a byte-order mark, and lines no terminal wants echoed whole. Each ends in one line on
// standard error and a status that says what happened, and never in a run that does not end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "AppRun.h"

namespace fs = std::filesystem;

namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

const std::string kDemo = "--headless --demo";

struct OddFile {
    const char* name;
    std::function<std::string(const Scratch&)> make;  // returns the path to give as --script
    const char* says;
};
inline void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

class OddScriptFile : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddScriptFile, IsRefusedWithOneLine) {
    Scratch s;
    const std::string script = GetParam().make(s);
    AppRun r = s.RunArgs(kDemo + " --data-dir " + Quoted(s.Path("data")) + " --script " + Quoted(script), "", 20);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_FALSE(fs::exists(s.Path("data/prefs.sqlite3"))) << "a refused script touches no store";
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddScriptFile,
    ::testing::Values(
        OddFile{"directory", [](const Scratch& s) { fs::create_directories(s.Path("scripts")); return s.Path("scripts"); },
                "is a directory"},
        // Nobody ever writes to it: reading it would wait for good.
        OddFile{"fifo", [](const Scratch& s) { ::mkfifo(s.Path("pipe").c_str(), 0600); return s.Path("pipe"); },
                "is not a regular file"},
        OddFile{"endless device", [](const Scratch&) { return std::string("/dev/zero"); }, "is not a regular file"},
        OddFile{"too large",
                [](const Scratch& s) {
                    { std::ofstream(s.Path("big.txt")) << "frames 1\n"; }
                    fs::resize_file(s.Path("big.txt"), 5u << 20);  // sparse: 5 MiB of NULs after one line
                    return s.Path("big.txt");
                },
                "limit of 4 MiB"},
        OddFile{"missing", [](const Scratch& s) { return s.Path("nothing-here.txt"); }, "cannot read script"}),
    [](const ::testing::TestParamInfo<OddFile>& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Values that pass for numbers but would keep the run going for good (or for years).
class EndlessScript : public ::testing::TestWithParam<const char*> {};

TEST_P(EndlessScript, IsRefusedBeforeItRuns) {
    Scratch s;
    AppRun r = s.Run(GetParam(), kDemo);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Table, EndlessScript,
                         ::testing::Values("frames 1\nwait inf\n", "frames 1\nwait 1e300\n", "frames 1\nwait nan\n",
                                           "frames 1\nwait 86401\n", "frames 1\nframes 100000000\n"));

TEST(BadInput, EmptyDataFolderNameIsRefusedAndThePlayersOwnFolderStaysUntouched) {
    Scratch s;
    std::ofstream(s.Path("script.txt")) << "quit\n";
    const std::string home = "HOME=" + Quoted(s.Path("home")) + " XDG_DATA_HOME=" + Quoted(s.Path("xdg"));
    AppRun r = s.RunArgs(kDemo + " --data-dir '' --script " + Quoted(s.Path("script.txt")), "env " + home);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_FALSE(fs::exists(s.Path("xdg/doll-atelier")));
    EXPECT_FALSE(fs::exists(s.Path("home")));
}

TEST(BadInput, ScriptSavedWithAByteOrderMarkRuns) {
    Scratch s;
    AppRun r = s.Run("\xEF\xBB\xBF" "frames 2\nexpect //btnDemo active\nquit\n", kDemo);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(BadInput, HugeLineIsEchoedShortOnOneLine) {
    Scratch s;
    AppRun r = s.Run("frames 1\n" + std::string(1u << 20, 'x') + "\n", kDemo);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err.size() << " bytes";
    EXPECT_LT(r.err.size(), 400u);
    EXPECT_NE(r.err.find("line 2: unknown command 'xxxx"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cut"), std::string::npos) << r.err;
}

TEST(BadInput, ControlCharactersAndNulAreShownAsEscapes) {
    Scratch s;
    AppRun r = s.Run(std::string("frames 1\nfly\0away\x1B[2J\n", 22), kDemo);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("unknown command 'fly\\0away\\x1B[2J'"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\0'), std::string::npos);
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
}

}  // namespace

namespace {

// A stop request (the session ending, Ctrl+C) in the middle of a long run: the game quits the way
// closing the window does, and what it stored is on disk.
TEST(BadInput, StopRequestEndsALongRunAndKeepsTheStore) {
    Scratch s;
    std::ofstream(s.Path("script.txt")) << "wait 3600\n";
    const std::string data = s.Path("data"), script = s.Path("script.txt"), err = s.Path("stderr.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* e = std::freopen(err.c_str(), "w", stderr);
        (void)e;
        ::execl(DA_APP_BIN, DA_APP_BIN, "--headless", "--now", "2026-12-23T10:00", "--data-dir", data.c_str(),
                "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Running: the start-up events are in the log.
    auto running = [&] {
        std::ifstream in(s.Path("data/events.jsonl"));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str().find("user_session") != std::string::npos;
    };
    int status = 0;
    bool exited = false;
    for (int i = 0; i < 600 && !running(); ++i) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        ::usleep(100 * 1000);
    }
    ASSERT_FALSE(exited) << "the run ended before it was asked to";
    EXPECT_TRUE(running());
    ::kill(child, SIGTERM);
    for (int i = 0; i < 600 && !exited; ++i) {
        if (::waitpid(child, &status, WNOHANG) == child) exited = true;
        else ::usleep(100 * 1000);
    }
    if (!exited) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the run did not stop when asked";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(s.Path("data/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::string session;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='keyUserSession'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        session = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    EXPECT_EQ(session, "2");
}

}  // namespace
