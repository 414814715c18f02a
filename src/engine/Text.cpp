/*
 * Turns a label's string into placed lines and drawable pictures. Markup is first parsed into
 * plain text plus style spans; Build then measures and wraps it in pixels, places it in canvas
 * units and, when asked, renders the pictures. Draw goes through EnsureLayout, which keeps the
 * result in layout_ until one of its inputs changes. CaretAt reads that same layout, so it needs
 * an EnsureLayout call first. The preferred sizes run Build without pictures and keep their
 * answers in caches of their own.
 */
#include "Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "Camera.h"
#include "GameObject.h"
#include "Screen.h"
#include "Sprite.h"

// ---- rich text ----------------------------------------------------------------------------------

namespace {

// The name is lowered in place because the table's keys are lower case. An unknown name gives
// none, which makes ParseRichText leave the tag as written.
std::optional<Color> NamedColor(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::map<std::string, uint32_t> k = {
        {"aqua", 0x00FFFF},    {"black", 0x000000}, {"blue", 0x0000FF},  {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},  {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
        {"orange", 0xFFA500},  {"purple", 0x800080}, {"red", 0xFF0000},  {"silver", 0xC0C0C0},
        {"teal", 0x008080},    {"white", 0xFFFFFF}, {"yellow", 0xFFFF00}};
    auto it = k.find(name);
    if (it == k.end()) return std::nullopt;
    return Color::FromRGB(it->second);
}

// Strips one pair of matching quotes, so "red" in quotes becomes red; mismatched quotes stay. The
// length test keeps a lone quote from serving as both ends.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Works in one pass: ordinary text gathers in `literal` and is appended under the style in force
// each time a tag is about to change that style. Colours and sizes are stacks, so a closing tag
// returns to the enclosing value; bold needs only a depth.
RichText ParseRichText(const std::string& text, bool bold) {
    RichText out;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0;
    auto style = [&]() {
        RichSpan s;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        s.bold = bold || boldDepth > 0;
        s.size = sizes.empty() ? 0 : sizes.back();
        return s;
    };
    // A colour counts only when both spans have one; without hasColor the field carries no
    // meaning.
    auto same = [](const RichSpan& a, const RichSpan& b) {
        return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold && a.size == b.size;
    };
    auto append = [&](const std::string& piece) {
        if (piece.empty()) return;
        RichSpan s = style();
        size_t begin = out.plain.size();
        out.plain += piece;
        // Neighbours of equal style merge, so "a<b></b>c" yields one span. This keeps such text on
        // Build's single-picture path.
        if (!out.spans.empty() && same(out.spans.back(), s) && out.spans.back().end == begin) {
            out.spans.back().end = out.plain.size();
        } else {
            s.begin = begin;
            s.end = out.plain.size();
            out.spans.push_back(s);
        }
    };

    size_t i = 0;
    std::string literal;
    while (i < text.size()) {
        if (text[i] != '<') {
            size_t next = text.find('<', i);
            if (next == std::string::npos) next = text.size();
            literal.append(text, i, next - i);
            i = next;
            continue;
        }
        size_t close = text.find('>', i);
        bool handled = false;
        if (close != std::string::npos) {
            std::string tag = text.substr(i + 1, close - i - 1);
            std::string lower = tag;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // Has to run before the stacks or the depth change, or the text ahead of the tag would
            // take the new style.
            auto flush = [&] {
                append(literal);
                literal.clear();
            };
            if (lower == "b") {
                flush();
                ++boldDepth;
                handled = true;
            } else if (lower == "/b" && boldDepth > 0) {
                // A closing tag with nothing open fails this test and stays in the text; the same
                // holds for colour and size below.
                flush();
                --boldDepth;
                handled = true;
            } else if (lower == "i" || lower == "/i") {
                handled = true;  // no italic face; the words stay as they are
            } else if (lower.rfind("color=", 0) == 0) {
                // Cut from the tag as typed; 6 is the length of "color=".
                std::string v = Unquote(tag.substr(6));
                std::optional<Color> c = (!v.empty() && v[0] == '#') ? Color::FromHex(v) : NamedColor(v);
                if (c) {
                    flush();
                    colors.push_back(*c);
                    handled = true;
                }
            } else if (lower == "/color" && !colors.empty()) {
                flush();
                colors.pop_back();
                handled = true;
            } else if (lower.rfind("size=", 0) == 0) {
                std::string v = Unquote(tag.substr(5));
                char* end = nullptr;
                long n = std::strtol(v.c_str(), &end, 10);
                // The number must use up the whole value: "20" passes, while "20px", "0" and
                // "1001" leave the tag as text.
                if (!v.empty() && end && *end == 0 && n > 0 && n <= 1000) {
                    flush();
                    sizes.push_back(int(n));
                    handled = true;
                }
            } else if (lower == "/size" && !sizes.empty()) {
                flush();
                sizes.pop_back();
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and the scan resumes right after it. In "a < b
            // <b>x</b>" the first candidate tag is " b <b", which is unknown, yet the real <b>
            // inside it is still found.
            literal.push_back('<');
            ++i;
        }
    }
    append(literal);
    // Empty text, or text of tags alone, has appended nothing. One empty span is added because
    // MeasureAt reads spans.front() without a check.
    if (out.spans.empty()) {
        RichSpan s = style();
        out.spans.push_back(s);
    }
    return out;
}

// ---- layout -------------------------------------------------------------------------------------

namespace {

// The share of a line's spare width that goes to its left: 0 left, 0.5 centre, 1 right.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

float AlignY(TextAnchor a) {  // 0 top, 0.5 middle, 1 bottom
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Comparing floats exactly works here because AlignX returns only the literals 0, 0.5 and 1.
platform::TextAlign RendererAlign(TextAnchor a) {
    float x = AlignX(a);
    return x == 0 ? platform::TextAlign::Left : x == 1 ? platform::TextAlign::Right : platform::TextAlign::Center;
}

// A line with its sizes still in pixels. Its line.top is also in pixels, counted down from the
// block's top, until Build converts it.
struct MeasuredLine {
    Text::Line line;
    int widthPx = 0, ascent = 0, height = 0, skip = 0;
};

struct Measured {
    std::vector<MeasuredLine> lines;
    int heightPx = 0, widthPx = 0;
};

// Breaks the text into lines at the label's size and the first span's weight, then cuts each line
// into runs, one for each span it meets. It renders nothing, so best fit can call it for several
// sizes. `rt` must hold at least one span.
Measured MeasureAt(platform::Renderer& r, const RichText& rt, int size, float ppu, int wrapPx, float lineSpacing) {
    Measured m;
    const RichSpan& base = rt.spans.front();
    bool baseBold = base.bold;
    // Canvas units to whole pixels, never below 1: size 32 at 1.5 pixels per unit gives 48.
    int basePx = std::max(1, int(std::lround(size * ppu)));
    platform::FontMetrics baseMetrics = r.GetFontMetrics(basePx, baseBold);
    auto lines = r.WrapText(rt.plain, basePx, baseBold, wrapPx);
    for (const platform::TextLine& tl : lines) {
        MeasuredLine ml;
        ml.line.begin = tl.begin;
        ml.line.length = tl.length;
        size_t lb = tl.begin, le = tl.begin + tl.length;
        for (const RichSpan& s : rt.spans) {
            // The run is the overlap of line and span: a line over bytes 6 to 14 and a span over 0
            // to 10 give 6 to 10.
            size_t b = std::max(lb, s.begin), e = std::min(le, s.end);
            if (b >= e) continue;
            Text::Run run;
            run.begin = b;
            run.end = e;
            // A span with its own size keeps it whatever `size` is being tried; only the others
            // follow best fit.
            run.px = s.size > 0 ? std::max(1, int(std::lround(s.size * ppu))) : basePx;
            run.bold = s.bold;
            run.hasColor = s.hasColor;
            run.color = s.color;
            run.width = r.MeasureText(rt.plain.substr(b, e - b), run.px, run.bold);
            platform::FontMetrics fm = r.GetFontMetrics(run.px, run.bold);
            run.ascent = fm.ascent;
            ml.widthPx += run.width;
            // The largest ascent of the line is where its baseline lies; Build uses it to lower
            // smaller runs.
            ml.ascent = std::max(ml.ascent, fm.ascent);
            ml.height = std::max(ml.height, fm.height);
            ml.skip = std::max(ml.skip, fm.lineSkip);
            ml.line.runs.push_back(run);
        }
        // A blank line has no runs, so the label's own font gives it a height. Without this it
        // would take no room.
        if (ml.line.runs.empty()) {
            ml.ascent = baseMetrics.ascent;
            ml.height = baseMetrics.height;
            ml.skip = baseMetrics.lineSkip;
        }
        m.widthPx = std::max(m.widthPx, ml.widthPx);
        m.lines.push_back(std::move(ml));
    }
    int y = 0;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        m.lines[i].line.top = float(y);  // pixels from the block's top for now
        // Spacing scales the step between lines, while the last line adds just its own height.
        // Three lines with skip 40 and height 36 at spacing 1 start at 0, 40 and 80 and make a
        // block of 116.
        if (i + 1 < m.lines.size()) y += int(std::lround(m.lines[i].skip * lineSpacing));
        else y += m.lines[i].height;
    }
    m.heightPx = y;
    return m;
}

}  // namespace

// Must list the same inputs as Matches; a new field that affects the layout belongs in both.
// Colours of the label are left out because Draw applies them afresh.
Text::Key Text::MakeKey(platform::Renderer& r, float ppu, const Rect& rect) const {
    Key k;
    k.text = text;
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.style = fontStyle;
    k.alignment = alignment;
    k.h = horizontalOverflow;
    k.v = verticalOverflow;
    k.rich = supportRichText;
    k.bestFit = resizeTextForBestFit;
    k.lineSpacing = lineSpacing;
    k.ppu = ppu;
    k.w = rect.width;
    k.h2 = rect.height;
    k.renderer = &r;
    return k;
}

// The text comes last so that a difference in a cheap field ends the comparison before the strings
// are read.
bool Text::Matches(const Key& k, platform::Renderer& r, float ppu, float w, float h) const {
    return k.renderer == &r && k.ppu == ppu && k.w == w && k.h2 == h && k.fontSize == fontSize &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize && k.style == fontStyle &&
           k.alignment == alignment && k.h == horizontalOverflow && k.v == verticalOverflow &&
           k.rich == supportRichText && k.bestFit == resizeTextForBestFit && k.lineSpacing == lineSpacing &&
           k.text == text;
}

// Fills `out` except its key and valid flag, which are the caller's to set. With renderPieces
// false it stops once lines and sizes are known, before rendering.
void Text::Build(platform::Renderer& r, float ppu, const Rect& rect, bool renderPieces, Layout& out) const {
    out.lines.clear();
    out.pieces.clear();
    if (ppu <= 0) ppu = 1;
    bool bold = fontStyle == FontStyle::Bold;
    RichText rt;
    if (supportRichText) {
        rt = ParseRichText(text, bold);
    } else {
        rt.plain = text;
        RichSpan s;
        s.end = text.size();
        s.bold = bold;
        rt.spans.push_back(s);
    }
    out.plain = rt.plain;
    // Zero means no wrapping, hence the minimum of 1 for a very narrow box. The added 0.01 keeps a
    // product such as 299.995 from being floored to 299.
    const int wrapPx = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, int(std::floor(rect.width * ppu + 0.01f))) : 0;
    // Half a pixel of slack, so rounding does not reject text that just fills the box.
    const float boxH = rect.height * ppu + 0.5f, boxW = rect.width * ppu + 0.5f;

    int size = std::max(1, fontSize);
    Measured m;
    if (resizeTextForBestFit) {
        // Keeps lo no greater than hi whatever the fields hold: a minimum of 40 with a maximum of
        // 10 makes both 10.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize)), hi = std::max(lo, resizeTextMaxSize);
        auto fits = [&](const Measured& mm) { return mm.heightPx <= boxH && (wrapPx > 0 || mm.widthPx <= boxW); };
        size = lo;
        // The smallest size is measured up front as the fallback, used even if it does not fit.
        m = MeasureAt(r, rt, lo, ppu, wrapPx, lineSpacing);
        while (lo < hi) {
            // Binary search for the largest fitting size. Rounding up matters: with lo 10 and hi
            // 11, rounding down would try 10 again and never end. From 10 to 40 it tries 25; if
            // that fits, 33 next.
            int mid = (lo + hi + 1) / 2;
            Measured mm = MeasureAt(r, rt, mid, ppu, wrapPx, lineSpacing);
            if (fits(mm)) {
                lo = mid;
                size = mid;
                m = std::move(mm);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        m = MeasureAt(r, rt, size, ppu, wrapPx, lineSpacing);
    }
    out.usedSize = size;

    // Lines that do not fit are dropped when the label truncates.
    const size_t allLines = m.lines.size();
    size_t keep = allLines;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        keep = 0;
        while (keep < m.lines.size() && m.lines[keep].line.top + m.lines[keep].height <= boxH) ++keep;
        // The height is taken anew from the last kept line, so alignment places only what is
        // shown. Lines of height 36 starting at 0, 40 and 80 in a 100 pixel box keep two, 76 high.
        if (keep < m.lines.size()) {
            m.lines.resize(keep);
            m.heightPx = keep ? int(m.lines.back().line.top) + m.lines.back().height : 0;
        }
    }

    const float ax = AlignX(alignment), ay = AlignY(alignment);
    const float blockH = m.heightPx / ppu;
    // Y grows upwards, so the spare height times `ay` is taken off the top edge. A block of 40 in
    // a box of 100 starts 30 lower when centred, 60 lower at the bottom. A taller block makes the
    // spare negative and sticks out.
    const float top = rect.yMax() - (rect.height - blockH) * ay + scrollOffset.y;
    for (MeasuredLine& ml : m.lines) {
        Line l = ml.line;
        l.width = ml.widthPx / ppu;
        l.height = ml.height / ppu;
        l.x = rect.x + (rect.width - l.width) * ax + scrollOffset.x;
        l.top = top - ml.line.top / ppu;
        out.lines.push_back(std::move(l));
    }
    out.width = m.widthPx / ppu;
    out.height = blockH;
    if (!renderPieces) return;

    // One style, plain spacing, nothing dropped: the renderer draws the whole block in one go.
    const int basePx = std::max(1, int(std::lround(size * ppu)));
    // The renderer gets the whole text here and wraps it again itself, so dropped lines or altered
    // spacing would not show in its picture.
    if (rt.spans.size() == 1 && rt.spans[0].size == 0 && !rt.spans[0].hasColor && lineSpacing == 1 &&
        keep == allLines) {
        platform::TextTexture tt = r.RenderText(rt.plain, basePx, rt.spans[0].bold, wrapPx, RendererAlign(alignment));
        if (tt.width > 0 && tt.height > 0) {
            Piece p;
            p.texture = tt.texture;
            float w = tt.width / ppu, h = tt.height / ppu;
            p.local = Rect{rect.x + (rect.width - w) * ax + scrollOffset.x, top - h, w, h};
            out.pieces.push_back(p);
        }
        return;
    }
    // out.lines was filled from m.lines after the cut, so one index serves both.
    for (size_t li = 0; li < m.lines.size(); ++li) {
        const MeasuredLine& ml = m.lines[li];
        const Line& l = out.lines[li];
        int x = 0;
        for (const Run& run : l.runs) {
            platform::TextTexture tt = r.RenderText(rt.plain.substr(run.begin, run.end - run.begin), run.px, run.bold, 0,
                                                    platform::TextAlign::Left);
            if (tt.width > 0 && tt.height > 0) {
                Piece p;
                p.texture = tt.texture;
                p.hasColor = run.hasColor;
                p.color = run.color;
                float w = tt.width / ppu, h = tt.height / ppu;
                // Puts runs of different sizes on one baseline: with ascents of 40 for the line
                // and 24 for the run at 2 pixels per unit, the run starts 8 units lower.
                float runTop = l.top - (ml.ascent - run.ascent) / ppu;
                p.local = Rect{l.x + x / ppu, runTop - h, w, h};
                out.pieces.push_back(p);
            }
            // Advances by the measured width, not the picture's, even when nothing was drawn.
            // CaretAt adds up the same widths, so carets and glyphs agree.
            x += run.width;
        }
    }
}

// Three outcomes: nothing changed, so it returns; only the corner or scroll moved, so the layout
// shifts; otherwise everything is rebuilt and rendered. A shift is enough because the key has also
// matched width and height, so all edges moved alike.
void Text::EnsureLayout(platform::Renderer& r, float ppu, const Rect& rect) {
    const glm::vec2 origin{rect.x + scrollOffset.x, rect.y + scrollOffset.y};
    if (layout_.valid && Matches(layout_.key, r, ppu, rect.width, rect.height)) {
        if (origin == origin_) return;
        // Moved, nothing else: every line and picture is laid out from the corner, so they shift.
        const glm::vec2 d = origin - origin_;
        for (Line& l : layout_.lines) {
            l.x += d.x;
            l.top += d.y;
        }
        for (Piece& p : layout_.pieces) {
            p.local.x += d.x;
            p.local.y += d.y;
        }
        origin_ = origin;
        return;
    }
    Build(r, ppu, rect, true, layout_);
    layout_.key = MakeKey(r, ppu, rect);
    layout_.valid = true;
    origin_ = origin;
}

// Builds into a local Layout so the one being drawn stays intact. The key is checked against the
// label's current fields, so a caller that wants another setting must change the field before
// calling.
float Text::CachedMeasure(Measure& m, platform::Renderer& r, float ppu, const Rect& rect, bool width) {
    if (m.valid && Matches(m.key, r, ppu, rect.width, rect.height)) return m.value;
    Layout l;
    Build(r, ppu, rect, false, l);
    m.key = MakeKey(r, ppu, rect);
    m.value = width ? l.width : l.height;
    m.valid = true;
    return m.value;
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    EnsureLayout(ctx.renderer, ctx.pixelsPerUnit, ctx.rect);
    Color base = drawColor();
    for (const Piece& p : layout_.pieces) {
        if (!p.texture) continue;
        Color c = base;
        // A tag's colour replaces the label's but still takes the tint, and the alphas multiply:
        // 0.5 in the tag and 0.5 on the label give 0.25, so coloured words fade with the rest.
        if (p.hasColor) c = Color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * base.a};
        if (c.a <= 0) continue;
        ctx.AddQuad(p.texture.get(), p.local, {0, 0}, {1, 1}, c);
    }
}

// Offsets count bytes of the shown text, without tags. Returns false, leaving the outputs
// untouched, when there is no layout or it has no lines. An offset past the end falls on the last
// line.
bool Text::CaretAt(platform::Renderer& r, size_t offset, glm::vec2* bottom, float* height) const {
    if (!layout_.valid || layout_.lines.empty()) return false;
    float ppu = layout_.key.ppu > 0 ? layout_.key.ppu : 1;
    const Line* line = &layout_.lines.back();
    for (const Line& l : layout_.lines)
        if (offset <= l.begin + l.length) {
            line = &l;
            break;
        }
    int px = 0;
    for (const Run& run : line->runs) {
        // Whole runs before the caret add their stored width; the run holding it is measured up to
        // the caret. With runs over 0 to 4 and 4 to 9, offset 6 adds the first width and that of
        // two bytes.
        if (offset >= run.end) {
            px += run.width;
            continue;
        }
        if (offset > run.begin) px += r.MeasureText(layout_.plain.substr(run.begin, offset - run.begin), run.px, run.bold);
        break;
    }
    if (bottom) *bottom = {line->x + px / ppu, line->top - line->height};
    if (height) *height = line->height;
    return true;
}

float Text::preferredWidth() {
    platform::Renderer* r = Graphics::renderer();
    if (!r) return 0;
    float ppu = Camera::main()->PixelsPerUnit(Screen::height);
    HorizontalWrapMode saved = horizontalOverflow;
    // Build and Matches read this field, so it is switched for the call and then put back. The
    // fixed rectangle keeps the cached width valid when the label is resized.
    horizontalOverflow = HorizontalWrapMode::Overflow;
    float w = CachedMeasure(preferredW_, *r, ppu, Rect{0, 0, 0, 1e6f}, true);
    horizontalOverflow = saved;
    return w;
}

float Text::preferredHeight() {
    platform::Renderer* r = Graphics::renderer();
    if (!r) return 0;
    float ppu = Camera::main()->PixelsPerUnit(Screen::height);
    Rect rect = transform()->rect();
    // The real width stays because wrapping depends on it; the huge height keeps truncation from
    // dropping lines.
    rect.height = 1e6f;
    return CachedMeasure(preferredH_, *r, ppu, rect, false);
}

// Neither the layout nor the cached measures are copied; the clone makes its own when first
// needed. A new setting that should survive cloning must be added here.
bool Text::CloneInto(GameObject* target) const {
    auto* t = target->AddComponent<Text>();
    CopyGraphicTo(t);
    t->text = text;
    t->fontSize = fontSize;
    t->fontStyle = fontStyle;
    t->alignment = alignment;
    t->horizontalOverflow = horizontalOverflow;
    t->verticalOverflow = verticalOverflow;
    t->supportRichText = supportRichText;
    t->lineSpacing = lineSpacing;
    t->resizeTextForBestFit = resizeTextForBestFit;
    t->resizeTextMinSize = resizeTextMinSize;
    t->resizeTextMaxSize = resizeTextMaxSize;
    return true;
}
