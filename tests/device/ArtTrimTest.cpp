// The art trim tool on small generated pictures, and the built art against its sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "TestDirs.h"
#include "platform/renderer.h"

using platform::Image;

namespace {

// Parses with exceptions off, so a missing or malformed file gives a discarded value instead of a
// throw. Such a value is no object and contains no key, which is why callers assert is_object() or
// contains() before they read fields.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

Image Blank(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel in RGBA order, all zero, so a pixel nobody puts stays transparent black.
    // The cast to size_t comes first so that the product is not computed in int.
    img.rgba.assign(size_t(w) * h * 4, 0);
    return img;
}

// Writes one pixel in row-major order without a bounds check: x and y must lie inside the picture.
void Put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// Runs the tool's trim step through the shell. The arguments stand in single quotes, so spaces are
// fine but a path or name holding a single quote would break the command. The result is the raw
// status of std::system, so compare it with 0 only.
int RunTrim(const std::string& in, const std::string& out, const std::string& meta, const std::string& name) {
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' trim '" + in + "' '" + out + "' '" + meta + "' '" + name + "'";
    return std::system(cmd.c_str());
}

// One row of the table: a canvas size, its visible pixels, and the smallest box around them that
// the tool should cut out.
struct TrimCase {
    const char* label;
    int w, h;
    std::vector<std::array<int, 2>> visible;  // pixels made visible (alpha > 0)
    int ox, oy, tw, th;                       // expected offset and trimmed size
};

class TrimTool : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTool, CutsToVisiblePixelsAndRecordsWhereTheySat) {
    const TrimCase& c = GetParam();
    ScratchDir dir;
    Image src = Blank(c.w, c.h);
    for (auto [x, y] : c.visible) Put(src, x, y, 200, 100, 50, 1);  // alpha 1 still counts as visible
    ASSERT_TRUE(platform::EncodePNG(src, dir / "in.png"));
    ASSERT_EQ(RunTrim(dir / "in.png", dir / "out.png", dir / "meta.json", "pic"), 0);

    // The record keeps both sizes: w and h of the cut-out, cw and ch of the original canvas. With
    // ox and oy a drawer can put the cut-out back where it sat.
    nlohmann::json meta = ReadJson(dir / "meta.json");
    ASSERT_TRUE(meta.contains("pic")) << meta.dump();
    const auto& m = meta["pic"];
    EXPECT_EQ(m["w"], c.tw);
    EXPECT_EQ(m["h"], c.th);
    EXPECT_EQ(m["cw"], c.w);
    EXPECT_EQ(m["ch"], c.h);
    EXPECT_EQ(m["ox"], c.ox);
    EXPECT_EQ(m["oy"], c.oy);

    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->width, c.tw);
    EXPECT_EQ(out->height, c.th);
    // Every visible source pixel is in the cut-out, at its place minus the offset.
    for (auto [x, y] : c.visible) {
        // At() packs red into the highest byte and alpha into the lowest, so 200, 100, 50, 1 reads
        // as C8 64 32 01. The exact match also shows that the colour survives an alpha of 1
        // without being scaled down.
        EXPECT_EQ(out->At(x - c.ox, y - c.oy), 0xC8643201u) << x << "," << y;
    }
    // With nothing visible the tool still writes a picture of 1 x 1 instead of an empty one. Only
    // its alpha byte has to be 0; its colour is left open.
    if (c.visible.empty()) {
        EXPECT_EQ(out->At(0, 0) & 0xFF, 0u);
    }
}

// In "spread" the visible columns run from 2 to 17 and the rows from 1 to 9, so the offset is (2,
// 1) and the size 16 x 9, both ends counted. "corners" has nothing to cut, and "edge" checks a box
// of one column at the right border.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTool,
    ::testing::Values(TrimCase{"single", 10, 8, {{3, 5}}, 3, 5, 1, 1},
                      TrimCase{"spread", 20, 12, {{2, 9}, {17, 1}, {5, 5}}, 2, 1, 16, 9},
                      TrimCase{"corners", 6, 4, {{0, 0}, {5, 3}}, 0, 0, 6, 4},
                      TrimCase{"edge", 7, 9, {{6, 4}, {6, 8}}, 6, 4, 1, 5},
                      TrimCase{"empty", 12, 7, {}, 0, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TrimTool, TransparentNeighboursTakeTheVisibleColour) {
    // Scaled drawing filters across the edge; a black fringe would show as a dark outline.
    ScratchDir dir;
    // Opposite corners are visible, so the cut keeps the full 5 x 5 and output coordinates equal
    // source coordinates. The pixels checked below touch a visible one only diagonally.
    Image src = Blank(5, 5);
    Put(src, 0, 0, 255, 0, 0, 255);
    Put(src, 4, 4, 255, 0, 0, 255);
    ASSERT_TRUE(platform::EncodePNG(src, dir / "in.png"));
    ASSERT_EQ(RunTrim(dir / "in.png", dir / "out.png", dir / "meta.json", "pic"), 0);
    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->At(1, 1), 0xFF000000u);  // red, alpha still 0
    EXPECT_EQ(out->At(3, 3), 0xFF000000u);
    EXPECT_EQ(out->At(0, 0), 0xFF0000FFu);
}

// The list names b.json, which holds zeta, before a.json, so alpha can come first in the output
// only if the tool sorts.
TEST(TrimTool, ManifestMergesEntriesSortedByName) {
    ScratchDir dir;
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the tool runs.
    std::ofstream(dir / "b.json") << R"({"zeta": {"w":1,"h":2,"cw":3,"ch":4,"ox":0,"oy":1}})";
    std::ofstream(dir / "a.json") << R"({"alpha": {"w":5,"h":6,"cw":7,"ch":8,"ox":1,"oy":0}})";
    std::ofstream(dir / "list") << (dir / "b.json") << "\n" << (dir / "a.json") << "\n";
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' manifest '" + (dir / "sprites.json") + "' '" + (dir / "list") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    nlohmann::json j = ReadJson(dir / "sprites.json");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["zeta"]["ch"], 4);
    EXPECT_EQ(j["alpha"]["cw"], 7);
    // The order is checked on the raw text because the parsed object keeps its keys sorted by
    // itself and would hide a wrong order in the file.
    std::ifstream in(dir / "sprites.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_LT(text.str().find("\"alpha\""), text.str().find("\"zeta\""));
}

// A picture of distinct pixels, so any misplaced one shows.
Image Distinct(int w, int h, uint8_t tag) {
    // Red repeats after 256 columns and green after 256 rows, but alpha then differs by 56 steps
    // modulo 100, so the sizes used here hold no two equal pixels. Alpha runs from 128 to 227, so
    // no pixel is transparent. The tag in blue tells one picture from another.
    Image img = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(img, x, y, uint8_t(x * 9), uint8_t(y * 7), tag, uint8_t(128 + (x + y) % 100));
    return img;
}

TEST(AtlasTool, PacksPicturesWithAFrameOfTheirOwnEdgesOnPowerOfTwoPages) {
    ScratchDir dir;
    // The sizes probe the packer: a single pixel, a narrow tall one, and ui_d, which is taller
    // than 256 but has 250 * 260 = 65000 pixels, just under the 65536 of 256 x 256, and so must
    // still be packed.
    const std::vector<std::tuple<std::string, int, int>> pics = {
        {"ui_a", 40, 30}, {"ui_b", 13, 57}, {"icon_c", 1, 1}, {"ui_d", 250, 260}, {"ui_e", 64, 64}};
    std::ofstream list(dir / "atlas.list");
    uint8_t tag = 10;
    std::map<std::string, Image> images;
    for (auto& [name, w, h] : pics) {
        // The tags become 50, 90, 130, 170 and 210, which all fit in a byte. Two more pictures
        // would wrap it.
        images[name] = Distinct(w, h, tag += 40);
        ASSERT_TRUE(platform::EncodePNG(images[name], dir / (name + ".png")));
        list << (dir / (name + ".png")) << "\n";
    }
    // Larger than 256 x 256 in area: stays a picture of its own.
    ASSERT_TRUE(platform::EncodePNG(Distinct(300, 240, 1), dir / "ui_big.png"));
    list << (dir / "ui_big.png") << "\n";
    // Closed by hand because the stream lives to the end of the test, and the tool must find every
    // line on disk.
    list.close();
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' atlas '" + dir.str() + "' atlas_t '" + (dir / "atlas.list") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    nlohmann::json index = ReadJson(dir / "atlas_t.json");
    ASSERT_TRUE(index.is_object());
    EXPECT_FALSE(index.contains("ui_big"));
    std::map<std::string, Image> pages;
    std::vector<std::array<int, 4>> boxes;  // frames as placed, to check that none overlap
    for (auto& [name, w, h] : pics) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(index.contains(name));
        std::string page = index[name]["atlas"];
        int ax = index[name]["ax"], ay = index[name]["ay"];
        // Each page is decoded and its size checked once, when the first picture on it comes up.
        if (!pages.count(page)) {
            auto img = platform::DecodePNG(dir / (page + ".png"));
            ASSERT_TRUE(img);
            // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95
            // is 64.
            EXPECT_EQ(img->width & (img->width - 1), 0) << "power-of-two width";
            EXPECT_EQ(img->height & (img->height - 1), 0) << "power-of-two height";
            pages[page] = *img;
        }
        const Image& pg = pages[page];
        const Image& src = images[name];
        // The frame is two pixels wide on each side. These are assertions because the loop below
        // reads the page from ax - 2 to ax + w + 1 and would leave the buffer if the frame did not
        // fit.
        ASSERT_GE(ax, 2);
        ASSERT_GE(ay, 2);
        ASSERT_LE(ax + w + 2, pg.width);
        ASSERT_LE(ay + h + 2, pg.height);
        for (int y = -2; y < h + 2; ++y)
            for (int x = -2; x < w + 2; ++x) {
                // Clamping names the source pixel a frame pixel must copy. For ui_a, 40 wide,
                // columns -2 and -1 take column 0, and 40 and 41 take column 39; the corners clamp
                // both ways.
                int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
                ASSERT_EQ(pg.At(ax + x, ay + y), src.At(sx, sy)) << "at " << x << "," << y;
            }
        // Two boxes are apart when one lies wholly to the right, left, below or above the other.
        // The far edges are exclusive, so frames may touch but not share a pixel.
        for (const auto& b : boxes)
            EXPECT_TRUE(ax - 2 >= b[2] || ax + w + 2 <= b[0] || ay - 2 >= b[3] || ay + h + 2 <= b[1]) << "overlap";
        boxes.push_back({ax - 2, ay - 2, ax + w + 2, ay + h + 2});
    }

    // The manifest then tells each packed picture's page and place, and leaves the others alone.
    std::ofstream(dir / "m1.json") << R"({"ui_a": {"w":40,"h":30,"cw":50,"ch":40,"ox":5,"oy":5}})";
    std::ofstream(dir / "m2.json") << R"({"doll": {"w":3,"h":3,"cw":3,"ch":3,"ox":0,"oy":0}})";
    std::ofstream(dir / "meta.list") << (dir / "m1.json") << "\n" << (dir / "m2.json") << "\n";
    cmd = std::string("'") + DA_ART_TRIM_EXE + "' manifest '" + (dir / "sprites.json") + "' '" + (dir / "meta.list") +
          "' '" + (dir / "atlas_t.json") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    nlohmann::json m = ReadJson(dir / "sprites.json");
    EXPECT_EQ(m["ui_a"]["atlas"], index["ui_a"]["atlas"]);
    EXPECT_EQ(m["ui_a"]["ax"], index["ui_a"]["ax"]);
    EXPECT_EQ(m["ui_a"]["cw"], 50);
    EXPECT_FALSE(m["doll"].contains("atlas"));
}

// A failed trim must also leave no record behind, since the manifest step would merge that record
// as an entry for a picture that was not made.
TEST(TrimTool, RefusesUnreadableInput) {
    ScratchDir dir;
    std::ofstream(dir / "in.png") << "not a picture";
    EXPECT_NE(RunTrim(dir / "in.png", dir / "out.png", dir / "meta.json", "pic"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "meta.json"));
}

// The name every source should have been built under.
std::string PictureName(const std::filesystem::path& rel) {
    // arms/x/arm.svg becomes arm_x, and arms/x/hand.svg becomes arm_x_hand. Any other path gives
    // its bare file name, so folders outside that pattern do not keep equal file names apart. The
    // matches point into s, which therefore has to be a named string that outlives them.
    std::smatch m;
    std::string s = rel.generic_string();
    static const std::regex arm("^arms/([^/]+)/([^/]+)\\.svg$");
    if (std::regex_match(s, m, arm)) return m[2] == "arm" ? "arm_" + m[1].str() : "arm_" + m[1].str() + "_" + m[2].str();
    return rel.stem().string();
}

TEST(BuiltArt, EverySourceHasItsPictureAndManifestEntry) {
    namespace fs = std::filesystem;
    fs::path src = fs::path(DA_SOURCE_DIR) / "assets/art";
    fs::path built = fs::path(DA_BUILD_DIR) / "art";
    if (!fs::exists(src)) GTEST_SKIP() << "no art sources yet";
    nlohmann::json manifest = ReadJson((built / "sprites.json").string());
    // Once there are sources, a missing or broken manifest is a failure and not a skip.
    ASSERT_TRUE(manifest.is_object()) << "the build wrote no readable " << (built / "sprites.json");
    int checked = 0;
    for (auto& e : fs::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".svg") continue;
        // Sources added since the last build are not built yet; only those older than the manifest count.
        if (fs::last_write_time(e.path()) > fs::last_write_time(built / "sprites.json")) continue;
        // The path must be relative to the art folder, because the pattern in PictureName is
        // anchored at "arms/".
        std::string name = PictureName(fs::relative(e.path(), src));
        SCOPED_TRACE(e.path().string());
        ASSERT_TRUE(manifest.contains(name)) << name;
        const auto& m = manifest[name];
        EXPECT_TRUE(fs::exists(built / (name + ".png")));
        // The cut-out at its offset must lie within the original canvas, or it would be drawn
        // outside the picture's own area.
        EXPECT_GE(m["cw"].get<int>(), m["ox"].get<int>() + m["w"].get<int>());
        EXPECT_GE(m["ch"].get<int>(), m["oy"].get<int>() + m["h"].get<int>());
        ++checked;
    }
    // If every source was passed over, nothing was compared, and a skip says so where a pass would
    // mislead.
    if (checked == 0) GTEST_SKIP() << "no built art to check";
}

}  // namespace
