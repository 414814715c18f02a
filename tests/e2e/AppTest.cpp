/*
 * Drives the app with short scripts of taps, typing and pointer moves, then judges it by its exit
 * status, its standard error, and the JSON dumps and PNG screenshots the script asked for. Each
 * test creates a Scratch, builds the script around paths inside it and calls Run; output files can
 * be read only after that. Positions found in a dump say where to sample pixels in a screenshot,
 * so layout and drawing are checked against each other. Failing runs must explain themselves in
 * exactly one line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "AppRun.h"

namespace {

// Used for failure messages: prints a colour as eight digits in the order of the constants below,
// so cream reads FFF1DCFF. Eight digits and the terminator fit the buffer.
std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// Adds half the size to the rectangle's corner: x 100 with width 40 gives 120. The node must have
// a screenRect with all four numbers, because operator[] on const JSON does not create a missing
// key.
glm::dvec2 CentreOf(const nlohmann::json& node) {
    const auto& r = node["screenRect"];
    return {r["x"].get<double>() + r["width"].get<double>() / 2, r["y"].get<double>() + r["height"].get<double>() / 2};
}

// The demo's hair colours: cream first, rose after one tap.
constexpr uint32_t kCream = 0xFFF1DCFF, kRose = 0xE46FA1FF, kPlum = 0x4A2F4FFF;

TEST(App, DemoTapTypeScreenshotAndDump) {
    Scratch s;
    AppRun r = s.Run("frames 3\n"
                     "screenshot " + s.Path("before.png") + "\n"
                     "dump " + s.Path("before.json") + "\n"
                     "tap //btnDemo\n"
                     "tap Canvas/inputName\n"
                     "type 小花\n"
                     "expect //lblName text 你好，小花！\n"
                     "expect //lblCount text 已换 1 次发色\n"
                     "expect //btnDemo active\n"
                     "screenshot " + s.Path("after.png") + "\n"
                     "dump " + s.Path("after.json") + "\n"
                     "quit\n");
    // Fatal, because everything below reads files that only a completed script leaves behind.
    ASSERT_EQ(r.status, 0) << r.err;

    nlohmann::json dump = s.ReadJson("after.json");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["screen"]["width"], 1080);
    EXPECT_EQ(dump["screen"]["height"], 1920);
    EXPECT_EQ(dump["scene"], 0);
    const nlohmann::json* btn = FindInDump(dump, "btnDemo");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ((*btn)["path"], "Canvas/btnDemo");
    EXPECT_EQ((*btn)["sprite"], "ui_button_pink");
    EXPECT_EQ((*btn)["interactable"], true);
    EXPECT_EQ((*btn)["active"], true);
    EXPECT_DOUBLE_EQ((*btn)["rect"]["width"].get<double>(), 460);
    const nlohmann::json* field = FindInDump(dump, "inputName");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ((*field)["text"], "小花");
    const nlohmann::json* title = FindInDump(dump, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "娃娃工坊");

    auto before = platform::DecodePNG(s.Path("before.png"));
    auto after = platform::DecodePNG(s.Path("after.png"));
    // Both results are dereferenced from here on, so a picture that did not decode has to end the
    // test.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->width, 1080);
    EXPECT_EQ(after->height, 1920);
    // The position comes from the dump taken after the tap but is used on both pictures, so the
    // swatch must not move between them.
    const nlohmann::json* swatch = FindInDump(dump, "Swatch");
    ASSERT_NE(swatch, nullptr);
    glm::dvec2 c = CentreOf(*swatch);
    EXPECT_TRUE(Near(PixelAt(*before, c.x, c.y), kCream)) << Hex(PixelAt(*before, c.x, c.y));
    EXPECT_TRUE(Near(PixelAt(*after, c.x, c.y), kRose)) << Hex(PixelAt(*after, c.x, c.y)) << " after the tap";

    // The title is drawn in plum: some of its pixels are that colour, and the backdrop is not.
    const auto& tr = (*title)["screenRect"];
    // Stepping by 2 both ways looks at about one pixel in four, so more than 200 hits stands for
    // roughly 800 plum pixels.
    int plum = 0;
    for (double y = tr["y"].get<double>(); y < tr["y"].get<double>() + tr["height"].get<double>(); y += 2)
        for (double x = tr["x"].get<double>(); x < tr["x"].get<double>() + tr["width"].get<double>(); x += 2)
            if (Near(PixelAt(*after, x, y), kPlum, 24)) ++plum;
    EXPECT_GT(plum, 200) << "the title's glyphs";
    EXPECT_FALSE(Near(PixelAt(*after, 5, 5), kPlum, 24));
    // The mask drops the low alpha byte: opaque black, 0x000000FF, becomes 0 and fails.
    EXPECT_NE(PixelAt(*after, 5, 1915) & 0xFFFFFF00, 0u) << "the backdrop covers the corners";
}

// The count tells a tap from a drag. Press and release make 1; a pointer that slips by 2 and 1
// pixels before going up still taps, making 2; a drag of 200 leaves it at 2.
TEST(App, PointerPressReleaseDragAndKeys) {
    Scratch s;
    // btnDemo sits at canvas (110, 350 above the bottom): screen (650, 350) on the 1080 x 1920 screen.
    AppRun r = s.Run("press //btnDemo\nrelease\n"
                     "expect //lblCount text 已换 1 次发色\n"
                     "pointer down 650 350\npointer move 652 351\npointer up 652 351\n"
                     "expect //lblCount text 已换 2 次发色\n"
                     "drag //btnDemo 0 200 0.2\n"
                     "expect //lblCount text 已换 2 次发色\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The second number becomes the area's y, and both come off the height: 1920 - 100 - 50 = 1770.
TEST(App, SafeAreaOption) {
    Scratch s;
    AppRun r = s.Run("dump " + s.Path("d.json") + "\n", "--headless --demo --safe-area 100,50");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = s.ReadJson("d.json");
    EXPECT_EQ(d["screen"]["safeArea"]["y"], 50);
    EXPECT_EQ(d["screen"]["safeArea"]["height"], 1920 - 150);
}

// In the table, status 2 means a command could not be understood or carried out, and 3 that a
// well-formed expect did not hold. The text in says need only occur somewhere in standard error.
struct BadCase {
    const char* script;
    int status;
    const char* says;
};

// Readable names in the test output.
inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.script; }

class ExitStatus : public ::testing::TestWithParam<BadCase> {};

TEST_P(ExitStatus, NamesWhatWentWrong) {
    const BadCase& c = GetParam();
    Scratch s;
    AppRun r = s.Run(c.script);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExitStatus,
    ::testing::Values(BadCase{"frames 2\nfly away\n", 2, "line 2: unknown command 'fly'"},
                      BadCase{"pointer sideways 1 2\n", 2, "line 1"},
                      BadCase{"wait soon\n", 2, "line 1"},
                      BadCase{"expect //btnDemo visible\n", 2, "line 1"},
                      BadCase{"tap //noSuchButton\n", 2, "'//noSuchButton' not found"},
                      BadCase{"tap Canvas/Nothing/Here\n", 2, "not found"},
                      BadCase{"expect //lblName text 你好\n", 3, "line 1"},
                      BadCase{"expect //btnDemo inactive\n", 3, "to be inactive"},
                      BadCase{"# a comment\n\nexpect //Title text 不是这个\n", 3, "line 3"},
                      BadCase{"frames 2\nscreenshot /dev/full\n", 2, "line 2: cannot write the screenshot '/dev/full'"}));

TEST(App, AScreenshotOnAFullDiskFailsAndLeavesNoFile) {
    // Going past the limit normally raises SIGXFSZ, which would kill the app; the ignored signal
    // is inherited, so the write returns an error the app can report. The folder is made
    // beforehand because directory_iterator throws on a missing one.
    Scratch s;
    // A file-size limit stands in for the full disk: past it every write fails, as on one.
    AppRun r = s.Run("frames 2\nscreenshot " + s.Path("shots/shot.png") + "\nframes 2\n", "--headless --demo",
                     "mkdir -p '" + s.Path("shots") + "'; trap '' XFSZ; ulimit -f 200;");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("line 2: cannot write the screenshot"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(s.Path("shots"))) left.push_back(e.path().string());
    EXPECT_TRUE(left.empty()) << "no picture and no part of one: " << (left.empty() ? "" : left[0]);

    // The same run with room writes it whole.
    AppRun ok = s.Run("frames 2\nscreenshot " + s.Path("shots/shot.png") + "\n");
    // Success in the same folder shows that the limit caused the earlier failure, not the path.
    ASSERT_EQ(ok.status, 0) << ok.err;
    auto shot = platform::DecodePNG(s.Path("shots/shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1080);
}

// The options are empty, so nothing asks for headless mode. SDL_VIDEODRIVER is cleared too, since
// it could select a driver that needs no display.
TEST(App, WindowedWithoutADisplayExitsWithOneLine) {
    Scratch s;
    AppRun r = s.Run("quit\n", "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
