/*
 * Checks how text with tags becomes styled spans, and how those are measured, broken into lines
 * and placed in a rectangle. The parser is tested from a table with no widget involved. The layout
 * tests set fields on one label, lay it out directly without waiting for a frame, and compare
 * against the null renderer's simple widths, so each number can be worked out by hand. The last
 * tests count calls to the renderer to show when an earlier result is used again.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Text.h"

namespace {

// What one span should hold. The text is the part of the plain string it covers, and a size of 0
// means that no size tag applies.
struct SpanWant {
    std::string text;
    bool hasColor;
    uint32_t rgba;  // when it has one
    bool bold;
    int size;
};

struct RichCase {
    const char* input;
    std::string plain;
    std::vector<SpanWant> spans;
};

// Readable names in the test output.
inline void PrintTo(const RichCase& c, std::ostream* os) { *os << "\"" << c.input << "\""; }

class Rich : public ::testing::TestWithParam<RichCase> {};

TEST_P(Rich, TagsBecomeStyledSpans) {
    const RichCase& c = GetParam();
    RichText rt = ParseRichText(c.input, false);
    EXPECT_EQ(rt.plain, c.plain) << c.input;
    // The loop indexes both lists by the expected count, so a different count has to end the test
    // here.
    ASSERT_EQ(rt.spans.size(), c.spans.size()) << c.input;
    for (size_t i = 0; i < c.spans.size(); ++i) {
        const RichSpan& s = rt.spans[i];
        const SpanWant& w = c.spans[i];
        // begin and end are byte offsets into the plain text, with end just past the span. A
        // Chinese character takes three bytes in UTF-8.
        EXPECT_EQ(rt.plain.substr(s.begin, s.end - s.begin), w.text) << c.input;
        EXPECT_EQ(s.hasColor, w.hasColor) << c.input;
        if (w.hasColor) {
            EXPECT_EQ(s.color, Color::FromRGBA(w.rgba)) << c.input;
        }
        EXPECT_EQ(s.bold, w.bold) << c.input;
        EXPECT_EQ(s.size, w.size) << c.input;
    }
}

// A colour of six digits gets full alpha, so #FF4D6D becomes 0xFF4D6DFF, while eight digits bring
// their own. Tags nest: x is red and bold, y after the closing b is still red, and z has neither.
// The i tag is removed without leaving a style. Empty input gives one empty span, not an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    Table, Rich,
    ::testing::Values(
        RichCase{"免费旋转", "免费旋转", {{"免费旋转", false, 0, false, 0}}},
        RichCase{"<color=#FF4D6D>300</color> 金币", "300 金币",
                 {{"300", true, 0xFF4D6DFF, false, 0}, {" 金币", false, 0, false, 0}}},
        RichCase{"<color=#FF000080>半</color>", "半", {{"半", true, 0xFF000080, false, 0}}},
        RichCase{"<b>粗</b>细", "粗细", {{"粗", false, 0, true, 0}, {"细", false, 0, false, 0}}},
        RichCase{"<size=50>大</size>小", "大小", {{"大", false, 0, false, 50}, {"小", false, 0, false, 0}}},
        RichCase{"<color=red><b>x</b>y</color>z", "xyz",
                 {{"x", true, 0xFF0000FF, true, 0}, {"y", true, 0xFF0000FF, false, 0}, {"z", false, 0, false, 0}}},
        RichCase{"<i>斜</i>", "斜", {{"斜", false, 0, false, 0}}},
        // What it does not know stays as written.
        RichCase{"<u>x</u>", "<u>x</u>", {{"<u>x</u>", false, 0, false, 0}}},
        RichCase{"</b>x", "</b>x", {{"</b>x", false, 0, false, 0}}},
        RichCase{"<color=#GG0000>x", "<color=#GG0000>x", {{"<color=#GG0000>x", false, 0, false, 0}}},
        RichCase{"<size=-3>x", "<size=-3>x", {{"<size=-3>x", false, 0, false, 0}}},
        RichCase{"1 < 2 > 0", "1 < 2 > 0", {{"1 < 2 > 0", false, 0, false, 0}}},
        RichCase{"", "", {{"", false, 0, false, 0}}}));

// The null renderer measures a Latin character as half the pixel size and any other as the full
// size; a line of size 32 is 38 pixels high. This screen has one pixel per canvas unit.
struct TextFixture : ::testing::Test {
    UiWorld w;
    Text* t = nullptr;
    void SetUp() override {
        // The label is centred on the canvas, so its rectangle runs from -200 to 200 across and
        // from -100 to 100 upwards. The expected positions below are in these coordinates.
        t = Box("label", w.canvas, {0, 0}, {400, 200})->AddComponent<Text>();
        t->fontSize = 32;
    }
    // Reads the rectangle anew on each call, so a test can change sizeDelta and call this again.
    void Layout() { t->EnsureLayout(w.host->renderer(), 1, t->transform()->rect()); }
};

TEST_F(TextFixture, NinePositionsPlaceTheBlock) {
    t->text = "abcd";  // 64 x 38
    struct Case {
        TextAnchor a;
        float x, top;
    } cases[] = {{TextAnchor::UpperLeft, -200, 100},   {TextAnchor::UpperCenter, -32, 100},
                 {TextAnchor::UpperRight, 136, 100},   {TextAnchor::MiddleLeft, -200, 19},
                 {TextAnchor::MiddleCenter, -32, 19},  {TextAnchor::MiddleRight, 136, 19},
                 {TextAnchor::LowerLeft, -200, -62},   {TextAnchor::LowerCenter, -32, -62},
                 {TextAnchor::LowerRight, 136, -62}};
    // On the right x is 200 - 64 = 136 and centred it is -64 / 2 = -32. The top of the block is
    // 100 at the upper edge, 38 / 2 = 19 in the middle and -100 + 38 = -62 at the lower edge.
    for (const Case& c : cases) {
        t->alignment = c.a;
        Layout();
        ASSERT_EQ(t->pieces().size(), 1u);
        const Rect& r = t->pieces()[0].local;
        EXPECT_FLOAT_EQ(r.x, c.x) << int(c.a);
        EXPECT_FLOAT_EQ(r.yMax(), c.top) << int(c.a);
        EXPECT_FLOAT_EQ(r.width, 64);
        EXPECT_FLOAT_EQ(r.height, 38);
    }
}

TEST_F(TextFixture, WrapsAtTheRectangleWidth) {
    t->text = "aaaa bbbb cccc";
    t->transform()->sizeDelta = {150, 200};
    Layout();
    // Nine characters of 16 take 144 of the 150 units, and the next word would bring the line to
    // 224. The space at the break belongs to neither line.
    ASSERT_EQ(t->lines().size(), 2u);
    EXPECT_EQ(t->shownText().substr(t->lines()[0].begin, t->lines()[0].length), "aaaa bbbb");
    EXPECT_EQ(t->shownText().substr(t->lines()[1].begin, t->lines()[1].length), "cccc");
    EXPECT_FLOAT_EQ(t->lines()[1].top, 100 - 38);
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    Layout();
    EXPECT_EQ(t->lines().size(), 1u);
}

TEST_F(TextFixture, ChineseBreaksBetweenCharacters) {
    t->text = "一二三四五六七八九十";
    t->transform()->sizeDelta = {100, 400};
    Layout();
    // There are no spaces to break at, so the lines hold 3, 3, 3 and 1 characters.
    ASSERT_EQ(t->lines().size(), 4u);  // three of 32 fit in 100
    EXPECT_EQ(t->shownText().substr(t->lines()[3].begin, t->lines()[3].length), "十");
}

TEST_F(TextFixture, TruncatingDropsLinesThatDoNotFit) {
    t->text = "aaaa\nbbbb\ncccc";
    t->transform()->sizeDelta = {400, 80};
    Layout();
    EXPECT_EQ(t->lines().size(), 3u) << "overflowing by default";
    t->verticalOverflow = VerticalWrapMode::Truncate;
    Layout();
    // Two lines of 38 take 76 of the 80 units; the third would reach 114.
    EXPECT_EQ(t->lines().size(), 2u);
}

TEST_F(TextFixture, ColouredRunsAreSeparatePieces) {
    t->text = "<color=#FF0000>ab</color>cd";
    t->alignment = TextAnchor::MiddleCenter;
    Layout();
    ASSERT_EQ(t->pieces().size(), 2u);
    const Text::Piece& red = t->pieces()[0];
    const Text::Piece& plain = t->pieces()[1];
    EXPECT_TRUE(red.hasColor);
    EXPECT_EQ(red.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(plain.hasColor);
    // Alignment works on the whole line, not on each piece: the four letters are 64 wide and start
    // at -32, so the second piece begins where the first one ends, at 0.
    EXPECT_FLOAT_EQ(red.local.x, -32);
    EXPECT_FLOAT_EQ(plain.local.x, 0);
    EXPECT_FLOAT_EQ(red.local.yMax(), plain.local.yMax());
}

TEST_F(TextFixture, BiggerRunsShareTheBaseline) {
    t->text = "a<size=64>B</size>";
    Layout();
    ASSERT_EQ(t->pieces().size(), 2u);
    const Rect& small = t->pieces()[0].local;
    const Rect& big = t->pieces()[1].local;
    // Ascents 30 and 61: the small run sits 31 lower so both baselines meet.
    EXPECT_FLOAT_EQ(big.yMax() - small.yMax(), 31);
    EXPECT_FLOAT_EQ(big.height, 77);
    ASSERT_EQ(t->lines().size(), 1u);
    // The tallest run sets the height of the line; a line of size 32 alone would be 38.
    EXPECT_FLOAT_EQ(t->lines()[0].height, 77);
}

TEST_F(TextFixture, BestFitShrinksUntilItFits) {
    t->text = "一二三四五六七八九十";  // 10 characters
    t->transform()->sizeDelta = {200, 30};  // room for one line only
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 40;
    Layout();
    // At 21 the characters would need 210 units and wrap to a second line, for which a height of
    // 30 has no room.
    EXPECT_EQ(t->usedFontSize(), 20) << "ten of 20 fill the 200 units on one line";
    EXPECT_EQ(t->lines().size(), 1u);
    // Not even the smallest size fits in here, and the text is then left to overflow.
    t->transform()->sizeDelta = {10, 10};
    Layout();
    EXPECT_EQ(t->usedFontSize(), 10) << "never below the minimum";
}

TEST_F(TextFixture, PreferredSizes) {
    t->text = "abcd 一二";
    // The four letters and the space are 16 each, the two Chinese characters 32 each, which makes
    // 144.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 16 * 5 + 64);
    t->transform()->sizeDelta = {90, 10};
    // In 90 units "abcd" and the space take 80, so the Chinese characters move to a second line.
    // Only the width of the rectangle counts; its height of 10 does not limit the result.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 38 * 2);
}

TEST_F(TextFixture, CaretFollowsTheCharacters) {
    t->text = "ab一";
    Layout();
    glm::vec2 at;
    float h;
    ASSERT_TRUE(t->CaretAt(w.host->renderer(), 0, &at, &h));
    EXPECT_FLOAT_EQ(at.x, -200);
    ASSERT_TRUE(t->CaretAt(w.host->renderer(), 2, &at, &h));
    EXPECT_FLOAT_EQ(at.x, -200 + 32);
    // The caret index is a byte offset: 5 is the end of the text, two letters and one character of
    // three bytes. The point returned is the bottom of the line, with h reaching up from there.
    ASSERT_TRUE(t->CaretAt(w.host->renderer(), 5, &at, &h));
    EXPECT_FLOAT_EQ(at.x, -200 + 64);
    EXPECT_FLOAT_EQ(h, 38);
    EXPECT_FLOAT_EQ(at.y, 100 - 38);
}

TEST_F(TextFixture, RelaidOnlyWhenSomethingChanged) {
    t->text = "abc";
    Layout();
    // Serves only to compare addresses: the same storage afterwards shows that the pieces were not
    // built again. It must not be read through once the text has changed.
    const void* first = t->pieces().data();
    Layout();
    EXPECT_EQ(t->pieces().data(), first);
    t->text = "abcd";
    Layout();
    EXPECT_FLOAT_EQ(t->pieces()[0].local.width, 64);
}

}  // namespace

namespace {

// Counts what the text code asks the font for.
struct CountingRenderer : platform::NullRenderer {
    int renders = 0, measures = 0;
    // Counts the call and passes it on, so the layout gets the same sizes as from the plain null
    // renderer.
    platform::TextTexture RenderText(const std::string& s, int px, bool bold, int wrap, platform::TextAlign a) override {
        ++renders;
        return NullRenderer::RenderText(s, px, bold, wrap, a);
    }
    int MeasureText(const std::string& s, int px, bool bold) override {
        ++measures;
        return NullRenderer::MeasureText(s, px, bold);
    }
};

TEST_F(TextFixture, AMovedLabelShiftsWhatItLaidOutInsteadOfRenderingAgain) {
    CountingRenderer r;
    t->text = "gems 300\nand more";
    t->alignment = TextAnchor::MiddleCenter;
    Rect rect = t->transform()->rect();
    t->EnsureLayout(r, 1, rect);
    // Copies, not references: the second layout changes the label's own pieces and lines, and the
    // old positions are needed for the comparison.
    const auto pieces = t->pieces();
    const auto lines = t->lines();
    ASSERT_FALSE(pieces.empty());
    const int renders = r.renders, measures = r.measures;
    // Without a first render, the equal counts below would prove nothing.
    ASSERT_GT(renders, 0);

    Rect moved = rect;
    // Only the position changes. Width and height stay, so the line breaks stay valid and the old
    // result can simply be shifted.
    moved.x += 37.5f;
    moved.y -= 12.25f;
    t->EnsureLayout(r, 1, moved);
    EXPECT_EQ(r.renders, renders) << "same content and size: nothing rendered again";
    EXPECT_EQ(r.measures, measures);
    ASSERT_EQ(t->pieces().size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(t->pieces()[i].local.x, pieces[i].local.x + 37.5f);
        EXPECT_FLOAT_EQ(t->pieces()[i].local.y, pieces[i].local.y - 12.25f);
        EXPECT_FLOAT_EQ(t->pieces()[i].local.width, pieces[i].local.width);
    }
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_FLOAT_EQ(t->lines()[i].top, lines[i].top - 12.25f);

    // The same as laying it out there from scratch.
    Text* fresh = Box("fresh", w.canvas, {0, 0}, {400, 200})->AddComponent<Text>();
    fresh->text = t->text;
    fresh->fontSize = t->fontSize;
    fresh->alignment = t->alignment;
    fresh->EnsureLayout(r, 1, moved);
    ASSERT_EQ(fresh->pieces().size(), pieces.size());
    // A small tolerance, since adding an offset to old positions may round differently from
    // computing them anew.
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(fresh->pieces()[i].local.x, t->pieces()[i].local.x, 1e-4);

    // What changes the content or the size lays out again.
    const int before = r.renders;
    // The new text is as long as the old one, so a comparison of lengths would miss the change.
    // The count before it was taken after the fresh label's renders, which used the same renderer.
    t->text = "gems 301\nand more";
    t->EnsureLayout(r, 1, moved);
    EXPECT_GT(r.renders, before);
    const int afterText = r.renders;
    // Both lines would still fit in the remaining 300 units and break in the same places, yet a
    // new width is enough to lay out again.
    moved.width -= 100;
    t->EnsureLayout(r, 1, moved);
    EXPECT_GT(r.renders, afterText);
}

TEST_F(TextFixture, FittedMeasuresAreRememberedUntilTheContentChanges) {
    auto* counting = new CountingRenderer();
    std::unique_ptr<CountingRenderer> own(counting);
    platform::Renderer* previous = Graphics::renderer();
    // The preferred sizes take no renderer argument and use this global one. The previous renderer
    // has to be put back before the counting one is freed at the end of the test. Use EXPECT and
    // not ASSERT in between, because an early return would leave the global pointing at freed
    // memory.
    Graphics::SetRenderer(counting);
    t->text = "一二三 abc";
    const float width = t->preferredWidth(), height = t->preferredHeight();
    EXPECT_FLOAT_EQ(width, 3 * 32 + 4 * 16);
    // Taken after both sizes were asked for once, so that any later increase comes from measuring
    // again.
    const int measures = counting->measures;
    EXPECT_FLOAT_EQ(t->preferredWidth(), width);
    EXPECT_FLOAT_EQ(t->preferredHeight(), height);
    EXPECT_EQ(counting->measures, measures) << "asked again, measured once";
    t->text = "一二三四 abc";
    EXPECT_FLOAT_EQ(t->preferredWidth(), 4 * 32 + 4 * 16);
    EXPECT_GT(counting->measures, measures);
    // The font size is part of what is remembered, as well as the text: four characters of 16 and
    // four of 8 now make 96.
    t->fontSize = 16;
    EXPECT_FLOAT_EQ(t->preferredWidth(), 4 * 16 + 4 * 8);
    Graphics::SetRenderer(previous);
}

}  // namespace
