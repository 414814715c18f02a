#pragma once
// A label: font size (canvas units), colour, alignment at nine positions, wrapping at the
// rectangle's width, and a small rich-text subset: <color=#RRGGBB[AA]> (or a colour name), <b>,
// <size=N>; <i> is accepted and ignored; a tag it does not know stays as written. The font is the
// renderer's, which covers Chinese. Glyphs are rendered at the canvas's resolution (not at the
// object's own scale), so a label in a popup that scales in is not rendered anew each frame.
#include <string>
#include <vector>

#include "Color.h"
#include "Drawing.h"
#include "Graphic.h"
#include "platform/renderer.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

// Rich text with its tags taken out: the shown text and the style of each part of it.
struct RichSpan {
    size_t begin = 0, end = 0;  // bytes of `plain`
    bool hasColor = false;
    Color color;
    bool bold = false;
    int size = 0;  // 0: the label's own size
};
struct RichText {
    std::string plain;
    std::vector<RichSpan> spans;  // in order, covering `plain`
};
RichText ParseRichText(const std::string& text, bool bold);

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool supportRichText = true;
    float lineSpacing = 1;
    // Shrinks the size (down to the minimum) until the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    // Moves the laid-out text inside the rectangle (an input field keeps its caret in view).
    glm::vec2 scrollOffset{0, 0};

    Text() = default;

    void Draw(DrawContext& ctx) override;
    bool CloneInto(GameObject* target) const override;

    // Size the text takes without wrapping, and its height when wrapped at the rectangle's width, in
    // canvas units at the main canvas's resolution.
    float preferredWidth();
    float preferredHeight();

    // One laid-out line and one drawn piece, in local space (for carets and tests).
    struct Run {
        size_t begin = 0, end = 0;  // bytes of the shown text
        int px = 0;                 // rendered pixel size
        bool bold = false;
        bool hasColor = false;
        Color color;
        int width = 0, ascent = 0;  // pixels
    };
    struct Line {
        size_t begin = 0, length = 0;  // bytes of the shown (tag-free) text
        float x = 0, top = 0, width = 0, height = 0;
        std::vector<Run> runs;
    };
    struct Piece {
        platform::TexturePtr texture;
        Rect local;
        bool hasColor = false;
        Color color;
    };
    // Lays the text out for `rect` at `pixelsPerUnit` when anything changed since the last time.
    void EnsureLayout(platform::Renderer& renderer, float pixelsPerUnit, const Rect& rect);
    const std::vector<Line>& lines() const { return layout_.lines; }
    const std::vector<Piece>& pieces() const { return layout_.pieces; }
    const std::string& shownText() const { return layout_.plain; }
    int usedFontSize() const { return layout_.usedSize; }
    // Where a caret before byte `offset` of the shown text stands (after EnsureLayout with the same
    // renderer): its bottom point and height.
    bool CaretAt(platform::Renderer& renderer, size_t offset, glm::vec2* bottom, float* height) const;

private:
    // What the layout depends on, less where the rectangle sits: a label that only moves keeps
    // its lines and pictures and shifts them.
    struct Key {
        std::string text;
        int fontSize = 0, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Overflow;
        bool rich = true, bestFit = false;
        float lineSpacing = 1, ppu = 0, w = -1, h2 = -1;
        const void* renderer = nullptr;
        bool operator==(const Key&) const = default;
    };
    // True when `k` would be MakeKey(r, ppu, rect) (compared in place: no copy of the text).
    bool Matches(const Key& k, platform::Renderer& r, float ppu, float w, float h) const;
    // Measures for the layout of parents (fitters), remembered for the content and size they were
    // taken at.
    struct Measure {
        Key key;
        bool valid = false;
        float value = 0;
    };
    float CachedMeasure(Measure& m, platform::Renderer& r, float ppu, const Rect& rect, bool width);
    Measure preferredW_, preferredH_;
    glm::vec2 origin_{0, 0};  // rectangle corner plus scroll offset the layout was made at
    struct Layout {
        Key key;
        bool valid = false;
        std::string plain;
        std::vector<Line> lines;
        std::vector<Piece> pieces;
        float width = 0, height = 0;  // units
        int usedSize = 0;
    };
    Key MakeKey(platform::Renderer& r, float ppu, const Rect& rect) const;
    void Build(platform::Renderer& r, float ppu, const Rect& rect, bool renderPieces, Layout& out) const;
    Layout layout_;
};
