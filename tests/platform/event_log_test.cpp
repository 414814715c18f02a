/*
 * Checks what the event log leaves in its file by comparing raw bytes and lines instead of asking
 * the log itself. The tests open a log on a path with an optional clock callback, write events
 * and, for ordinary files, destroy the log and compare the file with the text FormatLine gives for
 * the same time and event. Two start from a file an earlier run left behind, one of them with its
 * last line cut off. The others make writes fail, once part-way through a line in a forked child
 * and once on a device that refuses data.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "platform/analytics.h"

using testutil::ReadBytes;
using testutil::ScratchDir;
using testutil::WriteBytes;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

const std::string kWholeLine = R"({"t":1.0,"service":"analytics","name":"user_session","params":{"session":1}})";
const std::string kHalfLine = R"({"t":2.0,"service":"analytics","name":"user_ac)";

TEST(EventLogFile, LineCutOffByAnEarlierRunStaysAndTheNextLineStartsAfresh) {
    ScratchDir dir;
    const std::string path = dir.File("events.jsonl");
    // No newline follows the half line. Appending straight onto it would glue the first new event
    // to the broken text and give three lines instead of the four expected below.
    WriteBytes(path, kWholeLine + "\n" + kHalfLine);

    // The clock lambda holds `t` by reference, so setting it to 6 later changes the stamp of the
    // second event only.
    double t = 5;
    auto log = platform::EventLog::Open(path, [&] { return t; });
    ASSERT_TRUE(log);
    log->Write("analytics", "user_active", {{"day", int64_t{3}}});
    t = 6;
    log->Write("social", "campaign_session_2", {});
    log.reset();

    const std::string text = ReadBytes(path);
    ASSERT_EQ(text.back(), '\n');
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], kWholeLine);
    EXPECT_EQ(lines[1], kHalfLine) << "the broken line is kept as it was";
    EXPECT_EQ(lines[2], platform::EventLog::FormatLine(5, "analytics", "user_active", {{"day", int64_t{3}}}));
    EXPECT_EQ(lines[3], platform::EventLog::FormatLine(6, "social", "campaign_session_2", {}));
    for (size_t i = 2; i < lines.size(); ++i)
        EXPECT_FALSE(nlohmann::json::parse(lines[i], nullptr, false).is_discarded()) << lines[i];
}

// A full disk: a child process may grow the file by only a few bytes, so its write stops half-way
// through the line; the child then ends, as a run does. The next run must find the log whole.
TEST(EventLogFile, ShortWriteOnAFullDiskLeavesNoHalfLine) {
    ScratchDir dir;
    const std::string path = dir.File("events.jsonl");
    WriteBytes(path, kWholeLine + "\n");
    const off_t room = 25;  // well short of one line

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // RLIMIT_FSIZE limits the size of the whole file, not the bytes added, so the existing
        // line and its newline count too: 76 + 1 + 25 = 102. It is set after the fork and leaves
        // the parent unlimited.
        limit.rlim_cur = static_cast<rlim_t>(kWholeLine.size() + 1 + room);
        // A failed gtest check in the child would not reach the parent, so setup failures travel
        // as exit codes 3 and 4.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        auto log = platform::EventLog::Open(path, [] { return 7.0; });
        if (!log) ::_exit(4);
        log->Write("analytics", "user_active", {{"day", int64_t{9}}});
        ::_exit(0);  // no destructors, no flushing: whatever reached the file stays
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), kWholeLine + "\n") << "the line that did not fit is taken back";

    auto log = platform::EventLog::Open(path, [] { return 8.0; });
    ASSERT_TRUE(log);
    log->Write("analytics", "user_session", {{"session", int64_t{2}}});
    log.reset();
    EXPECT_EQ(ReadBytes(path),
              kWholeLine + "\n" + platform::EventLog::FormatLine(8, "analytics", "user_session", {{"session", int64_t{2}}}) +
                  "\n");
}

TEST(EventLogFile, DeviceWithNoRoomSaysSoOnceAndDropsTheEvents) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    auto log = platform::EventLog::Open("/dev/full", nullptr);
    ASSERT_TRUE(log);
    ::testing::internal::CaptureStderr();
    log->Write("analytics", "a", {});
    log->Write("analytics", "b", {});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not append to the event log"), std::string::npos) << err;
    // Two events were refused but one newline is allowed, so the second failure has to stay
    // silent.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line for a run of failures: " << err;
}

}  // namespace
