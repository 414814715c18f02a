// Sprite manifest loading, the null renderer, line breaking and the asset paths.
#include <gtest/gtest.h>

#include <fstream>

#include "TestDirs.h"
#include "platform/headless/NullRenderer.h"
#include "platform/paths.h"

using namespace platform;

namespace {

// Each byte is 255, so the picture is opaque white and has no transparent edge.
Image Solid(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 255);
    return img;
}

// An art folder of its own, set as the assets folder for the test's duration.
class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "art");
        SetAssetsDir(dir_.str());
    }
    // The assets folder is shared by the whole process. Setting it again here keeps later tests
    // from looking in a scratch folder that belonged to this one.
    void TearDown() override { SetAssetsDir(""); }
    void Write(const std::string& leaf, const std::string& text) { std::ofstream(dir_ / ("art/" + leaf)) << text; }
    // An ASSERT in a helper leaves only the helper. The test is marked as failed but goes on
    // running without the picture.
    void Picture(const std::string& name, int w, int h) { ASSERT_TRUE(EncodePNG(Solid(w, h), dir_ / ("art/" + name + ".png"))); }

    ScratchDir dir_;
};

TEST_F(ArtFolder, SpriteCarriesTrimmedSizeCanvasOffsetAndBorder) {
    Picture("panel", 40, 30);
    Write("sprites.json", R"({"panel": {"w":40,"h":30,"cw":60,"ch":50,"ox":8,"oy":12}})");
    // The order is left, top, right, bottom, measured from the edges of the whole canvas and not
    // of the trimmed picture.
    Write("slices.json", R"({"panel": [20, 18, 16, 14]})");
    NullRenderer r;
    SpriteHandle s = r.LoadSprite("panel");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "panel");
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 30);
    EXPECT_EQ(s->canvasWidth, 60);
    EXPECT_EQ(s->canvasHeight, 50);
    EXPECT_EQ(s->offsetX, 8);
    EXPECT_EQ(s->offsetY, 12);
    EXPECT_FALSE(s->texture);
    ASSERT_TRUE(s->hasBorder);
    // TrimmedBorder takes each cut-away margin off its border: 20 - 8 = 12, 18 - 12 = 6, 16 - 12 =
    // 4 and 14 - 8 = 6. Its RectI holds left, top, right and bottom, not a position and a size.
    EXPECT_EQ(s->borderLeft, 20);
    EXPECT_EQ(s->borderBottom, 14);
    // Right margin cut away: 60 - 8 - 40 = 12; bottom margin: 50 - 12 - 30 = 8.
    EXPECT_EQ(s->TrimmedBorder(), (RectI{12, 6, 4, 6}));
    EXPECT_EQ(r.LoadSprite("panel").get(), s.get()) << "loaded once, then shared";
}

TEST_F(ArtFolder, BorderInsideTheCutAwayMarginCountsAsZero) {
    SpriteInfo s;
    // A 10 x 10 picture at (10, 10) on a 30 x 30 canvas has margins of 10 on all sides. The border
    // of 4 would come out as -6, which must be held at 0.
    s.width = 10, s.height = 10, s.canvasWidth = 30, s.canvasHeight = 30, s.offsetX = 10, s.offsetY = 10;
    s.hasBorder = true;
    s.borderLeft = s.borderTop = s.borderRight = s.borderBottom = 4;
    EXPECT_EQ(s.TrimmedBorder(), (RectI{0, 0, 0, 0}));
}

TEST_F(ArtFolder, PictureWithoutManifestEntryIsUntrimmed) {
    // With no entry to go by, the size is read from the picture itself, and the canvas is taken to
    // be just as large with no offset.
    Picture("loose", 13, 7);
    Write("sprites.json", "{}");
    NullRenderer r;
    SpriteHandle s = r.LoadSprite("loose");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 13);
    EXPECT_EQ(s->canvasWidth, 13);
    EXPECT_EQ(s->canvasHeight, 7);
    EXPECT_EQ(s->offsetX, 0);
    EXPECT_FALSE(s->hasBorder);
}

TEST_F(ArtFolder, UnreadableManifestFallsBackToThePictures) {
    Picture("pic", 5, 6);
    Write("sprites.json", "{ not json");
    // This one is valid JSON of the wrong shape, a list where an object is expected, so a check
    // for parse errors alone would not be enough.
    Write("slices.json", "[1,2]");
    NullRenderer r;
    SpriteHandle s = r.LoadSprite("pic");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->height, 6);
    EXPECT_FALSE(s->hasBorder);
}

TEST_F(ArtFolder, MissingOrUnsafeNamesGiveNoSprite) {
    Picture("real", 2, 2);
    // The ghost has an entry but no size and no picture file: being listed does not make a sprite.
    Write("sprites.json", R"({"ghost": {"w":0,"h":0,"cw":1,"ch":1,"ox":0,"oy":0}})");
    std::ofstream(dir_ / "outside.png") << "x";
    NullRenderer r;
    for (const char* name : {"nothing", "ghost", "../outside", "art/real", "", ".hidden", "real.png/.."})
        EXPECT_FALSE(r.LoadSprite(name)) << name;
    // Shows that the folder itself works, so the refusals above come from the names.
    EXPECT_TRUE(r.LoadSprite("real"));
}

TEST(NullRenderer, ClipsIntersectAndPopRestores) {
    NullRenderer r(100, 200);
    EXPECT_EQ(r.CurrentClip(), (RectI{0, 0, 100, 200}));
    r.PushClip({10, 10, 50, 50});
    r.PushClip({40, 0, 100, 30});
    // The first clip spans 10 to 60 both ways; the second spans 40 to 140 across and 0 to 30 down.
    // What they share is 40 to 60 by 10 to 30, so a nested clip can only shrink the area.
    EXPECT_EQ(r.CurrentClip(), (RectI{40, 10, 20, 20}));
    r.PopClip();
    EXPECT_EQ(r.CurrentClip(), (RectI{10, 10, 50, 50}));
    r.PushClip({70, 70, 5, 5});  // disjoint: nothing may be drawn
    EXPECT_TRUE(r.CurrentClip().Empty());
    Vertex v[3];
    // Without indices the vertices are taken in order as one triangle. The empty clip sends the
    // call to clippedCalls and keeps it out of drawCalls.
    r.DrawTriangles(nullptr, v, 3, nullptr, 0);
    EXPECT_EQ(r.drawCalls(), 0);
    EXPECT_EQ(r.clippedCalls(), 1);
    r.PopClip();
    r.PopClip();
    r.PopClip();  // one too many is harmless
    const int idx[6] = {0, 1, 2, 0, 2, 1};
    // Six indices make two triangles in one call. It counts as drawn because the clip of the whole
    // output survives the extra pop.
    r.DrawTriangles(nullptr, v, 3, idx, 6);
    EXPECT_EQ(r.drawCalls(), 1);
    EXPECT_EQ(r.triangles(), 2);
}

TEST(NullRenderer, TargetsHaveTheirOwnSizeAndClearColour) {
    NullRenderer r(90, 160);
    TexturePtr t = r.CreateTarget(32, 16);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isTarget());
    r.SetTarget(t.get());
    EXPECT_EQ(r.OutputWidth(), 32);
    r.PushClip({0, 0, 8, 8});
    r.Clear({1, 0, 0, 0.5f});
    r.SetTarget(nullptr);
    EXPECT_EQ(r.CurrentClip(), (RectI{0, 0, 90, 160})) << "a new target starts unclipped";
    Image img = r.ReadPixels(t.get());
    ASSERT_TRUE(img.Valid());
    EXPECT_EQ(img.width, 32);
    // The clear filled the whole target although the clip covered only 8 x 8, as this pixel lies
    // outside it. Colours read as red, green, blue, alpha from the high byte down, and 0.5 * 255 =
    // 127.5 rounds to 0x80.
    EXPECT_EQ(img.At(31, 15), 0xFF000080u);
    r.Clear({0, 0, 1, 0.2f});
    EXPECT_EQ(r.ReadPixels(nullptr).At(0, 0), 0x0000FFFFu) << "the screen reads opaque";
    EXPECT_FALSE(r.CreateTarget(0, 10));
    t.reset();  // released while not current: drawing goes on to the screen
    EXPECT_EQ(r.OutputHeight(), 160);
}

TEST(NullRenderer, ReleasedTargetFallsBackToTheScreen) {
    NullRenderer r(90, 160);
    TexturePtr t = r.CreateTarget(10, 10);
    r.SetTarget(t.get());
    // SetTarget was given only a raw pointer, so the renderer must drop it when the texture goes.
    // Otherwise the next size query would use a destroyed target.
    t.reset();
    EXPECT_EQ(r.OutputWidth(), 90);
}

// Under the null metrics a Latin character is half the size wide (rounded up), any other the size.
struct WrapCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* label;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheTextAllows) {
    const WrapCase& c = GetParam();
    NullRenderer r;
    std::string text = c.text;
    auto lines = r.WrapText(text, 20, false, c.width);
    std::vector<std::string> got;
    for (auto& l : lines) {
        // Lines refer to the text by byte offset and byte length. Spaces at a break and the
        // newlines themselves belong to no line.
        got.push_back(text.substr(l.begin, l.length));
        EXPECT_EQ(l.width, r.MeasureText(got.back(), 20, false));
        // A character wider than the limit still gets a line of its own, and one UTF-8 character
        // takes up to 4 bytes, so lines that short are exempt. A width of 0 means no limit.
        if (c.width > 0 && got.back().size() > 4) {
            EXPECT_LE(l.width, c.width) << got.back();
        }
    }
    EXPECT_EQ(got, c.lines);
}

// At size 20, two Chinese characters fill a width of 40. In the comma case 好 moves down with the
// comma, which may not start a line. In the mixed case 金币x1 would fit into 60, but x100 is not
// split, and x100个 is 4 * 10 + 20 = 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(WrapCase{"chinese", "娃娃工坊娃娃", 80, {"娃娃工坊", "娃娃"}},
                      WrapCase{"no_line_starts_with_a_comma", "你好，世界", 40, {"你", "好，", "世界"}},
                      WrapCase{"words", "hello world", 60, {"hello", "world"}},
                      WrapCase{"several_spaces", "ab   cd", 30, {"ab", "cd"}},
                      WrapCase{"long_word_is_cut", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
                      WrapCase{"mixed", "金币x100个", 60, {"金币", "x100个"}},
                      WrapCase{"newlines_without_width", "a\n\nb", 0, {"a", "", "b"}},
                      WrapCase{"newline_and_width", "娃娃\n工坊工坊", 40, {"娃娃", "工坊", "工坊"}},
                      WrapCase{"fits", "工坊", 1000, {"工坊"}},
                      WrapCase{"narrower_than_a_character", "工坊", 5, {"工", "坊"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NullRenderer, TextSizeFollowsWrapping) {
    NullRenderer r;
    FontMetrics m = r.GetFontMetrics(20, false);
    EXPECT_GT(m.height, 0);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    TextTexture one = r.RenderText("娃娃工坊", 20, false, 0, TextAlign::Left);
    EXPECT_EQ(one.width, 80);
    EXPECT_EQ(one.height, m.height);
    TextTexture two = r.RenderText("娃娃工坊", 20, false, 40, TextAlign::Center);
    EXPECT_EQ(two.width, 40);
    // Each line but the last adds a lineSkip and the last its own height, so two lines are not
    // simply twice the height of one.
    EXPECT_EQ(two.height, m.lineSkip + m.height);
    EXPECT_EQ(r.RenderText("", 20, false, 0, TextAlign::Left).width, 0);
}

TEST(NullRenderer, FitTextCountsWholeCharacters) {
    NullRenderer r;
    int w = -1;
    // The result is in bytes, not characters. A second character would reach 40, one more than the
    // 39 allowed.
    EXPECT_EQ(r.FitText("工坊x", 20, false, 39, &w), 3u);  // one 3-byte character
    EXPECT_EQ(w, 20);
    // 20 + 20 + 10 is exactly 50, and a text that just fills the width still fits: 3 + 3 + 1
    // bytes.
    EXPECT_EQ(r.FitText("工坊x", 20, false, 50, &w), 7u);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(r.FitText("工坊", 20, false, 5, &w), 0u);
    EXPECT_EQ(w, 0);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::vector<char32_t> cps;
    } cases[] = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xE5\xA8\x83", {0x5A03}},
        {"\xF0\x9F\x8E\x80", {0x1F380}},
        {"\xE5\xA8", {0xFFFD, 0xFFFD}},          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xFF", {0xFFFD}},
    };
    for (auto& c : cases) {
        std::vector<char32_t> got;
        // NextCodePoint moves pos forward itself. It must do so by at least one byte on bad input
        // too, or this loop would never end; the bad sequences here give one replacement character
        // per byte.
        for (size_t pos = 0; pos < c.text.size();) got.push_back(NextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.cps);
    }
}

TEST(Paths, FoldersFollowTheAssetsFolder) {
    // Holds only if tests that ran earlier in this process have put the folder back.
    EXPECT_EQ(AssetsDir(), std::string(DA_BUILD_DIR));
    SetAssetsDir("/opt/da/");
    EXPECT_EQ(ArtDir(), "/opt/da/art");
    EXPECT_EQ(DataDir(), "/opt/da/data");
    EXPECT_EQ(SoundDir(), "/opt/da/sound");
    SetAssetsDir("");
    EXPECT_EQ(ArtDir(), std::string(DA_BUILD_DIR) + "/art");
}

TEST(Rects, IntersectionOfDisjointRectanglesIsEmpty) {
    EXPECT_EQ(Intersect({0, 0, 10, 10}, {5, 5, 10, 10}), (RectI{5, 5, 5, 5}));
    // Rectangles that merely touch share no area: the first ends at x = 10, where the second
    // begins. In the next line the spans overlap across but not down, which is just as empty.
    EXPECT_TRUE(Intersect({0, 0, 10, 10}, {10, 0, 5, 5}).Empty());
    EXPECT_TRUE(Intersect({0, 0, 10, 10}, {-5, 20, 30, 5}).Empty());
}

}  // namespace
