// The cell pictures of catalogue items: the icon step of the art tool on small generated pictures,
// and every built catalogue item's icon in the manifest, small enough for the atlas pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A transparent picture with opaque red blocks (x0, y0, x1, y1 exclusive).
Image Blocks(int w, int h, std::initializer_list<std::array<int, 4>> blocks) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    for (const auto& b : blocks)
        for (int y = b[1]; y < b[3]; ++y)
            for (int x = b[0]; x < b[2]; ++x) {
                uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
                p[0] = 255, p[3] = 255;
            }
    return img;
}

int RunIcon(const ScratchDir& dir, const Image& src, const std::string& scale, int maxSide, const std::string& region = "") {
    if (!platform::EncodePNG(src, dir / "in.png")) return -1;
    std::string cmd = std::string("'") + DA_ART_TRIM_EXE + "' icon '" + (dir / "in.png") + "' " + scale + " '" +
                      (dir / "out.png") + "' '" + (dir / "out.json") + "' icon_item_x " + std::to_string(maxSide);
    if (!region.empty()) cmd += " " + region;
    return std::system(cmd.c_str());
}

struct IconCase {
    const char* label;
    int w, h;
    std::array<int, 4> block;
    int maxSide;
    int wantW, wantH;
};
class IconTool : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconTool, CutsTheItemWithAMarginAndShrinksItToTheCell) {
    const IconCase& c = GetParam();
    ScratchDir dir;
    ASSERT_EQ(RunIcon(dir, Blocks(c.w, c.h, {c.block}), "1", c.maxSide), 0);
    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, c.wantW);
    EXPECT_EQ(out->height, c.wantH);
    nlohmann::json meta = ReadJson(dir / "out.json");
    ASSERT_TRUE(meta.contains("icon_item_x"));
    EXPECT_EQ(meta["icon_item_x"]["w"], c.wantW);
    EXPECT_EQ(meta["icon_item_x"]["cw"], c.wantW);  // a picture of its own: no canvas offset
    EXPECT_EQ(meta["icon_item_x"]["ox"], 0);
    // The middle stays opaque red; the margin is transparent.
    auto at = [&](int x, int y) { return out->rgba.data() + (size_t(y) * out->width + x) * 4; };
    EXPECT_EQ(at(out->width / 2, out->height / 2)[3], 255);
    EXPECT_EQ(at(out->width / 2, out->height / 2)[0], 255);
    EXPECT_EQ(at(out->width - 1, out->height - 1)[3], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, IconTool,
    ::testing::Values(
        // A small item keeps its size: 100 x 20 plus a margin of 3 each side (4 % of the longer side).
        IconCase{"Small", 200, 200, {50, 80, 150, 100}, 168, 106, 26},
        // A wide one shrinks to 168 across, keeping its proportions: 430 x 130 -> 168 x 51.
        IconCase{"Wide", 600, 400, {100, 100, 500, 200}, 168, 168, 51},
        // Touching the edge: the margin stops at the picture's edge.
        IconCase{"AtTheEdge", 100, 100, {0, 0, 40, 40}, 168, 42, 42}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(IconTool, ARegionInCanvasUnitsKeepsOnlyWhatIsInIt) {
    ScratchDir dir;
    // Drawn at twice the canvas: the region (0, 0)-(50, 50) in canvas units is (0, 0)-(100, 100) here.
    Image src = Blocks(200, 200, {{10, 10, 60, 60}, {150, 150, 190, 190}});
    ASSERT_EQ(RunIcon(dir, src, "2", 168, "0,0,50,50"), 0);
    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, 54);  // 50 plus a margin of 2 each side
    EXPECT_EQ(out->height, 54);
}

TEST(IconTool, BadArgumentsFail) {
    ScratchDir dir;
    EXPECT_NE(RunIcon(dir, Blocks(10, 10, {{0, 0, 5, 5}}), "1", 168, "1,2"), 0);
    EXPECT_NE(RunIcon(dir, Blocks(10, 10, {{0, 0, 5, 5}}), "0", 168), 0);
}

TEST(BuiltItemIcons, EveryCatalogueItemHasACellPictureOnTheAtlas) {
    namespace fs = std::filesystem;
    nlohmann::json catalogue = ReadJson((fs::path(DA_SOURCE_DIR) / "assets/data/doll/doll_config.json").string());
    nlohmann::json manifest = ReadJson((fs::path(DA_BUILD_DIR) / "art/sprites.json").string());
    ASSERT_TRUE(catalogue.is_object());
    ASSERT_TRUE(manifest.is_object());
    int checked = 0;
    for (const auto& category : catalogue["listDecoreSprites"])
        for (const auto& item : category["sprites"]) {
            const std::string name = "icon_item_" + item["name"].get<std::string>();
            SCOPED_TRACE(name);
            ASSERT_TRUE(manifest.contains(name));
            const auto& m = manifest[name];
            EXPECT_LE(std::max(m["w"].get<int>(), m["h"].get<int>()), 168);
            EXPECT_GE(std::max(m["w"].get<int>(), m["h"].get<int>()), 40) << "too small to read in a cell";
            EXPECT_TRUE(m.contains("atlas")) << "drawn from an atlas page with the kit";
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

}  // namespace
