// The art trim tool on small generated pictures, and the built art against its sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TestDirs.h"
#include "platform/renderer.h"

using platform::Image;

namespace {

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
    img.rgba.assign(size_t(w) * h * 4, 0);
    return img;
}

void Put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

int RunTrim(const std::string& in, const std::string& out, const std::string& meta, const std::string& name) {
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' trim '" + in + "' '" + out + "' '" + meta + "' '" + name + "'";
    return std::system(cmd.c_str());
}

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
        EXPECT_EQ(out->At(x - c.ox, y - c.oy), 0xC8643201u) << x << "," << y;
    }
    if (c.visible.empty()) {
        EXPECT_EQ(out->At(0, 0) & 0xFF, 0u);
    }
}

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

TEST(TrimTool, ManifestMergesEntriesSortedByName) {
    ScratchDir dir;
    std::ofstream(dir / "b.json") << R"({"zeta": {"w":1,"h":2,"cw":3,"ch":4,"ox":0,"oy":1}})";
    std::ofstream(dir / "a.json") << R"({"alpha": {"w":5,"h":6,"cw":7,"ch":8,"ox":1,"oy":0}})";
    std::ofstream(dir / "list") << (dir / "b.json") << "\n" << (dir / "a.json") << "\n";
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' manifest '" + (dir / "sprites.json") + "' '" + (dir / "list") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    nlohmann::json j = ReadJson(dir / "sprites.json");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["zeta"]["ch"], 4);
    EXPECT_EQ(j["alpha"]["cw"], 7);
    std::ifstream in(dir / "sprites.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_LT(text.str().find("\"alpha\""), text.str().find("\"zeta\""));
}

TEST(TrimTool, RefusesUnreadableInput) {
    ScratchDir dir;
    std::ofstream(dir / "in.png") << "not a picture";
    EXPECT_NE(RunTrim(dir / "in.png", dir / "out.png", dir / "meta.json", "pic"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "meta.json"));
}

// The name every source should have been built under.
std::string PictureName(const std::filesystem::path& rel) {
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
    ASSERT_TRUE(manifest.is_object()) << "the build wrote no readable " << (built / "sprites.json");
    int checked = 0;
    for (auto& e : fs::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".svg") continue;
        // Sources added since the last build are not built yet; only those older than the manifest count.
        if (fs::last_write_time(e.path()) > fs::last_write_time(built / "sprites.json")) continue;
        std::string name = PictureName(fs::relative(e.path(), src));
        SCOPED_TRACE(e.path().string());
        ASSERT_TRUE(manifest.contains(name)) << name;
        const auto& m = manifest[name];
        EXPECT_TRUE(fs::exists(built / (name + ".png")));
        EXPECT_GE(m["cw"].get<int>(), m["ox"].get<int>() + m["w"].get<int>());
        EXPECT_GE(m["ch"].get<int>(), m["oy"].get<int>() + m["h"].get<int>());
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no built art to check";
}

}  // namespace
