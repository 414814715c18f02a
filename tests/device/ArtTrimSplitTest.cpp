// The art tool's steps for the tinted pictures and the item cards: a source split into its tinted
// base and its untinted overlay, and the icon options (a showcase tint, an overlay drawn untinted
// over it, a mannequin under it, a card behind it, the empty space between a pair taken out).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestDirs.h"
#include "platform/renderer.h"

using platform::Image;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

int Tool(const std::string& args) { return std::system((std::string("'") + DA_ART_TRIM_EXE + "' " + args + " 2>/dev/null").c_str()); }

// A transparent picture with opaque blocks of one colour (x0, y0, x1, y1 exclusive).
Image Blocks(int w, int h, std::initializer_list<std::array<int, 4>> blocks, std::array<uint8_t, 3> rgb = {255, 255, 255}) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    for (const auto& b : blocks)
        for (int y = b[1]; y < b[3]; ++y)
            for (int x = b[0]; x < b[2]; ++x) {
                uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
                p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
            }
    return img;
}

const uint8_t* At(const Image& img, int x, int y) { return img.rgba.data() + (size_t(y) * img.width + x) * 4; }

TEST(ArtSplit, BaseLeavesOutTheOverlayAndOverlayLeavesOutTheBase) {
    ScratchDir dir;
    Write(dir / "in.svg",
          "<svg viewBox=\"0 0 10 10\"><defs><clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath></defs>\n"
          "<!-- <g id=\"overlay\"> in a comment is not a group -->\n"
          "<g stroke-linejoin=\"round\">\n"
          "<g id=\"base\"><g fill=\"#FFF1DC\"><rect id=\"fill\" width=\"4\" height=\"4\"/></g><g/></g>\n"
          "<g id=\"overlay\"><g clip-path=\"url(#c)\"><path id=\"line\" d=\"M0,0 L4,4\"/></g></g>\n"
          "</g></svg>\n");
    ASSERT_EQ(Tool("split '" + (dir / "in.svg") + "' '" + (dir / "base.svg") + "' '" + (dir / "over.svg") + "'"), 0);
    const std::string base = Read(dir / "base.svg"), over = Read(dir / "over.svg");
    EXPECT_NE(base.find("id=\"fill\""), std::string::npos);
    EXPECT_EQ(base.find("id=\"line\""), std::string::npos);
    EXPECT_NE(over.find("id=\"line\""), std::string::npos);
    EXPECT_EQ(over.find("id=\"fill\""), std::string::npos);
    // Both keep the definitions and the closing of every group they still open.
    for (const std::string* t : {&base, &over}) {
        EXPECT_NE(t->find("<clipPath id=\"c\">"), std::string::npos);
        EXPECT_NE(t->find("</g></svg>"), std::string::npos);
    }
}

TEST(ArtSplit, ASourceWithoutBothGroupsIsRefused) {
    ScratchDir dir;
    Write(dir / "flat.svg", "<svg viewBox=\"0 0 10 10\"><g><rect width=\"4\" height=\"4\"/></g></svg>\n");
    EXPECT_NE(Tool("split '" + (dir / "flat.svg") + "' '" + (dir / "a.svg") + "' '" + (dir / "b.svg") + "'"), 0);
    Write(dir / "half.svg", "<svg viewBox=\"0 0 10 10\"><g id=\"base\"><rect width=\"4\" height=\"4\"/></g></svg>\n");
    EXPECT_NE(Tool("split '" + (dir / "half.svg") + "' '" + (dir / "a.svg") + "' '" + (dir / "b.svg") + "'"), 0);
    EXPECT_NE(Tool("split '" + (dir / "missing.svg") + "' '" + (dir / "a.svg") + "' '" + (dir / "b.svg") + "'"), 0);
}

std::string Icon(const ScratchDir& dir, const std::string& options) {
    return "icon '" + (dir / "in.png") + "' 1 '" + (dir / "out.png") + "' '" + (dir / "out.json") + "' icon_item_x 168 " + options;
}

TEST(ArtIcon, TheTintColoursTheBaseAndTheOverlayStaysAsDrawn) {
    ScratchDir dir;
    // A white base block, and a white overlay stripe over its middle.
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 100, {{20, 20, 80, 80}}), dir / "in.png"));
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 100, {{20, 45, 80, 55}}), dir / "over.png"));
    ASSERT_EQ(Tool(Icon(dir, "--tint 804020 --over '" + (dir / "over.png") + "'")), 0);
    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out);
    const int cx = out->width / 2, cy = out->height / 2;
    EXPECT_EQ(At(*out, cx, cy)[0], 255) << "the overlay is not tinted";
    EXPECT_EQ(At(*out, cx, cy)[2], 255);
    const uint8_t* tinted = At(*out, cx, cy - out->height / 4);
    EXPECT_EQ(tinted[0], 0x80);
    EXPECT_EQ(tinted[1], 0x40);
    EXPECT_EQ(tinted[2], 0x20);
    EXPECT_NE(Tool(Icon(dir, "--tint brown")), 0) << "a tint is six hex digits";
}

TEST(ArtIcon, OnACardTheItemSitsCentredOnASquareWithRoundCorners) {
    ScratchDir dir;
    ASSERT_TRUE(platform::EncodePNG(Blocks(300, 120, {{10, 10, 290, 110}}, {200, 0, 0}), dir / "in.png"));
    ASSERT_EQ(Tool(Icon(dir, "--card")), 0);
    auto out = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, 168);
    EXPECT_EQ(out->height, 168);
    EXPECT_EQ(At(*out, 0, 0)[3], 0) << "a rounded corner";
    EXPECT_EQ(At(*out, 84, 8)[3], 255) << "the card above the item";
    EXPECT_GT(At(*out, 84, 8)[0], 200) << "a pale card";
    const uint8_t* item = At(*out, 84, 84);
    EXPECT_EQ(item[0], 200);
    EXPECT_EQ(item[1], 0);
}

TEST(ArtIcon, UnderDrawsAMannequinBelowTheItemAndCoverOverIt) {
    ScratchDir dir;
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 100, {{40, 40, 60, 60}}, {0, 0, 255}), dir / "in.png"));
    // The head spans the picture; its rows below 70 are left out.
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 100, {{10, 10, 90, 90}}, {0, 255, 0}), dir / "head.png"));
    ASSERT_EQ(Tool(Icon(dir, "--under '" + (dir / "head.png") + ":70'")), 0);
    auto under = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(under);
    // Shown whole down to row 70: 80 wide, 60 high, plus a margin.
    EXPECT_GT(under->width, 80);
    EXPECT_LT(under->height, under->width);
    EXPECT_EQ(At(*under, under->width / 2, under->height / 2 + 2)[2], 255) << "the item over the head";
    ASSERT_EQ(Tool(Icon(dir, "--cover '" + (dir / "head.png") + "'")), 0);
    auto cover = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(cover);
    EXPECT_LT(cover->width, 30) << "a cover is not part of the item's bounds";
    EXPECT_EQ(At(*cover, cover->width / 2, cover->height / 2)[1], 255) << "and is drawn over it";
}

TEST(ArtIcon, AGapTakesOutOnlyAnEmptyBand) {
    ScratchDir dir;
    // A pair far apart: the band between them is empty and goes.
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 20, {{5, 5, 25, 15}, {75, 5, 95, 15}}), dir / "in.png"));
    ASSERT_EQ(Tool(Icon(dir, "--gap 30,70")), 0);
    auto pair = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->width, 60);
    // Something in the band (glasses' bridge): nothing is taken out.
    ASSERT_TRUE(platform::EncodePNG(Blocks(100, 20, {{5, 5, 25, 15}, {45, 8, 55, 10}, {75, 5, 95, 15}}), dir / "in.png"));
    ASSERT_EQ(Tool(Icon(dir, "--gap 30,70")), 0);
    auto bridged = platform::DecodePNG(dir / "out.png");
    ASSERT_TRUE(bridged);
    EXPECT_GT(bridged->width, 90);
    EXPECT_NE(Tool(Icon(dir, "--gap 70,30")), 0);
}

}  // namespace
