/*
 * Pins down what the app accepts from outside: the text of a script, the file it comes from and
 * the command line. Much of it is tables of input and expected outcome. Refusals are judged by
 * their message as well as by the result, because the message has to point at the culprit and show
 * it through Echo, short and printable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Script.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// One row: the raw text and the exact echo expected for it, quotes and escapes included.
struct EchoCase {
    std::string text;
    std::string shown;
};

class EchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoTest, QuotesEscapesAndCuts) { EXPECT_EQ(Echo(GetParam().text), GetParam().shown); }

// The totals in the expected texts fix the limit at 200 bytes: one more makes 201, and 199 plus
// two characters of three bytes each makes 205. The s suffix keeps the zero byte inside the text,
// where a plain literal turned into a string would end at it.
INSTANTIATE_TEST_SUITE_P(
    Table, EchoTest,
    ::testing::Values(EchoCase{"//btnOk", "'//btnOk'"}, EchoCase{"", "''"},
                      EchoCase{"a\0b"s, "'a\\0b'"}, EchoCase{"tab\there\r\n", "'tab\\there\\r\\n'"},
                      EchoCase{"\x1B[31mred\x7F", "'\\x1B[31mred\\x7F'"}, EchoCase{"back\\slash", "'back\\\\slash'"},
                      EchoCase{"你好，小花", "'你好，小花'"},
                      EchoCase{std::string(kEchoLimit, 'x'), "'" + std::string(kEchoLimit, 'x') + "'"},
                      EchoCase{std::string(kEchoLimit + 1, 'x'),
                               "'" + std::string(kEchoLimit, 'x') + "'... (cut, 201 bytes in all)"},
                      // A character that straddles the limit is left out whole, not cut in half.
                      EchoCase{std::string(kEchoLimit - 1, 'x') + "花花",
                               "'" + std::string(kEchoLimit - 1, 'x') + "'... (cut, 205 bytes in all)"}));

TEST(EchoTest, MegabyteLineBecomesAShortLine) {
    const std::string shown = Echo(std::string(1u << 20, '\0'));
    // Even if each of 200 kept bytes turns into the two characters \0, that is 400 plus the
    // notice, well below this bound of 600.
    EXPECT_LT(shown.size(), 3 * kEchoLimit);
    EXPECT_EQ(shown.find('\0'), std::string::npos);
    EXPECT_NE(shown.find("cut, 1048576 bytes in all"), std::string::npos);
}

// ---- what the reader accepts ---------------------------------------------------------------------

struct LineCase {
    std::string line;
    bool accepted;
};
// gtest uses this to describe a row; without it a failure would dump the bytes of the struct.
inline void PrintTo(const LineCase& c, std::ostream* os) { *os << Echo(c.line); }

class ScriptLimits : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLimits, RefusesWhatNoScriptNeeds) {
    ScriptRunner r;
    std::string error;
    EXPECT_EQ(r.LoadText(GetParam().line + "\n", error), GetParam().accepted) << error;
    if (!GetParam().accepted) {
        EXPECT_NE(error.find("script line 1: "), std::string::npos) << error;
        // A zero byte in the message would cut it short wherever it is printed as a C string.
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
}

// Both bounds are inclusive: a day is 86400 seconds, and at 60 frames a second 5184000 frames. The
// twenty nines do not fit 64 bits, so an overflow must be refused and not wrapped. Words such as
// inf and nan are there because the standard number parsers accept them, and the rows with a zero
// byte make sure that a number with something hidden behind it is not taken for the number alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLimits,
    ::testing::Values(LineCase{"wait 0", true}, LineCase{"wait 0.25", true}, LineCase{"wait 86400", true},
                      LineCase{"wait 86400.5", false}, LineCase{"wait 1e300", false}, LineCase{"wait inf", false},
                      LineCase{"wait -inf", false}, LineCase{"wait infinity", false}, LineCase{"wait nan", false},
                      LineCase{"wait -1", false}, LineCase{"wait 1\0x"s, false}, LineCase{"frames 0", true},
                      LineCase{"frames 5184000", true}, LineCase{"frames 5184001", false},
                      LineCase{"frames 100000000", false}, LineCase{"frames 99999999999999999999", false},
                      LineCase{"frames 1.5", false}, LineCase{"frames 3\0"s, false}));

TEST(ScriptReader, SaysWhichLimitAValueBroke) {
    ScriptRunner r;
    std::string error;
    EXPECT_FALSE(r.LoadText("wait inf\n", error));
    EXPECT_EQ(error, "script line 1: 'inf' is not a number of seconds from 0 to 86400 (a day)");
    EXPECT_FALSE(r.LoadText("frames 100000000\n", error));
    EXPECT_EQ(error, "script line 1: '100000000' is not a frame count from 0 to 5184000 (a day at 60 frames a second)");
}

TEST(ScriptReader, LeadingByteOrderMarkIsSkippedAndLinesStillCountFromOne) {
    ScriptRunner r;
    std::string error;
    // The literal is split after the mark because the f of frames is itself a hex digit and would
    // be read as part of the last escape.
    EXPECT_TRUE(r.LoadText("\xEF\xBB\xBF" "frames 2\nquit\n", error)) << error;
    EXPECT_FALSE(r.LoadText("\xEF\xBB\xBF# a comment\nfly\n", error));
    EXPECT_EQ(error, "script line 2: unknown command 'fly'");
    // Only at the very start is it a mark; elsewhere it is text like any other.
    EXPECT_FALSE(r.LoadText("frames 1\n\xEF\xBB\xBF" "frames 2\n", error));
    EXPECT_NE(error.find("script line 2"), std::string::npos) << error;
}

// ---- the file ------------------------------------------------------------------------------------

class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "da-script-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the folder's name is known only after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all reports a failed cleanup there and does not throw out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ScriptFile, RegularFileIsReadWhole) {
    std::ofstream(Path("s.txt"), std::ios::binary) << "frames 1\nquit\n";
    std::string text, error;
    ASSERT_TRUE(ReadScriptFile(Path("s.txt"), text, error)) << error;
    EXPECT_EQ(text, "frames 1\nquit\n");
}

TEST_F(ScriptFile, OnlyRegularFilesWithinTheLimitAreRead) {
    fs::create_directories(Path("folder"));
    // Opening a pipe for reading blocks until somebody writes to it, so a reader that opened it
    // without care would hang here.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    { std::ofstream(Path("big.txt")) << "frames 1\n"; }
    // Growing the file fills it with zero bytes, which gives sizes one byte over the limit and,
    // below, exactly at it without writing the text out.
    fs::resize_file(Path("big.txt"), kMaxScriptBytes + 1);
    { std::ofstream(Path("edge.txt")) << "frames 1\n"; }
    fs::resize_file(Path("edge.txt"), kMaxScriptBytes);

    struct Case {
        std::string path;
        std::string says;  // empty: read
    };
    const std::vector<Case> cases = {
        {Path("folder"), "is a directory"},      {Path("pipe"), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},  {Path("big.txt"), "larger than the limit of 4 MiB"},
        {Path("missing.txt"), "cannot read script"}, {Path("edge.txt"), ""},
    };
    for (const Case& c : cases) {
        std::string text, error;
        const bool ok = ReadScriptFile(c.path, text, error);
        EXPECT_EQ(ok, c.says.empty()) << c.path << ": " << error;
        if (!c.says.empty()) {
            EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
            EXPECT_NE(error.find(Echo(c.path)), std::string::npos) << error;
        } else {
            EXPECT_EQ(text.size(), kMaxScriptBytes);
        }
    }
}

// ---- the command line ----------------------------------------------------------------------------

std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    // The parser expects the program's name first, as main gets it. It goes in before the pointers
    // are collected, since inserting moves the strings.
    args.insert(args.begin(), "doll-atelier");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, EmptyNamesAreRefusedRatherThanTakenForTheDefault) {
    for (const char* option : {"--data-dir", "--script", "--assets"}) {
        std::string error;
        EXPECT_FALSE(Parse({"--headless", option, ""}, error)) << option;
        // The message must name the option at fault, not only say that something was empty.
        EXPECT_NE(error.find(option), std::string::npos) << error;
        EXPECT_NE(error.find("empty"), std::string::npos) << error;
    }
    std::string error;
    auto o = Parse({"--data-dir", "d", "--script", "s.txt"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->scriptPath, "s.txt");
}

TEST(CommandLine, BadValuesAreEchoedShortAndEscaped) {
    std::string error;
    EXPECT_FALSE(Parse({std::string(5000, '-')}, error));
    // The argument is 5000 bytes long, so this bound holds only if the echo was cut; it leaves
    // room for the 200 bytes kept and the words around them.
    EXPECT_LT(error.size(), 400u);
    EXPECT_NE(error.find("cut"), std::string::npos);
    EXPECT_FALSE(Parse({"--seed", "12\nx"}, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("'12\\nx'"), std::string::npos) << error;
}

}  // namespace
