// The parts of the renderer that do not depend on a backend: rectangles, pixels, UTF-8 and the line
// breaking that every renderer shares (so layout measured under the null renderer wraps the same
// way as the real one, only with other widths).
#include "renderer.h"

#include <algorithm>

namespace platform {

RectI Intersect(const RectI& a, const RectI& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return RectI{x0, y0, 0, 0};
    return RectI{x0, y0, x1 - x0, y1 - y0};
}

uint32_t Image::At(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

RectI SpriteInfo::TrimmedBorder() const {
    if (!hasBorder) return {};
    int right = canvasWidth - offsetX - width;
    int bottom = canvasHeight - offsetY - height;
    return RectI{std::max(0, borderLeft - offsetX), std::max(0, borderTop - offsetY),
                 std::max(0, borderRight - right), std::max(0, borderBottom - bottom)};
}

char32_t NextCodePoint(const std::string& s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(pos + i);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

size_t Renderer::FitText(const std::string& utf8, int pixelSize, bool bold, int maxWidth, int* fitWidth) {
    // Character boundaries, then the longest prefix that fits by bisection (widths only grow).
    std::vector<size_t> ends;
    for (size_t pos = 0; pos < utf8.size();) {
        NextCodePoint(utf8, pos);
        ends.push_back(pos);
    }
    size_t lo = 0, hi = ends.size();
    int width = 0;
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        int w = MeasureText(utf8.substr(0, ends[mid - 1]), pixelSize, bold);
        if (w <= maxWidth) {
            lo = mid;
            width = w;
        } else {
            hi = mid - 1;
        }
    }
    if (fitWidth) *fitWidth = width;
    return lo == 0 ? 0 : ends[lo - 1];
}

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that may be broken around on their own (Chinese, Japanese, Korean, full-width forms).
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// A line never starts with one of these...
bool IsClosing(char32_t c) {
    static const char32_t k[] = {U'、', U'。', U'，', U'．', U'：', U'；', U'！', U'？', U'）', U'】', U'》',
                                 U'」', U'』', U'〕', U'〉', U'”', U'’', U'…', U'～', U'ー', U'·',
                                 U',', U'.', U'!', U'?', U';', U':', U')', U']', U'}', U'%'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

// ...and never ends with one of these.
bool IsOpening(char32_t c) {
    static const char32_t k[] = {U'（', U'【', U'《', U'「', U'『', U'〔', U'〈', U'“', U'‘', U'(', U'[', U'{'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(before) || IsSpace(after)) return true;
    if (IsClosing(after) || IsOpening(before)) return false;
    return IsIdeographic(before) || IsIdeographic(after);
}

}  // namespace

std::vector<TextLine> Renderer::WrapText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth) {
    std::vector<TextLine> lines;
    auto addLine = [&](size_t begin, size_t end) {
        // Spaces at the end of a line take no room.
        size_t e = end;
        while (e > begin && (utf8[e - 1] == ' ' || utf8[e - 1] == '\t' || utf8[e - 1] == '\r')) --e;
        if (e >= begin + 3 && utf8.compare(e - 3, 3, "\xE3\x80\x80") == 0) e -= 3;  // ideographic space
        TextLine line{begin, e - begin, 0};
        if (line.length > 0) line.width = MeasureText(utf8.substr(begin, line.length), pixelSize, bold);
        lines.push_back(line);
    };

    size_t paraStart = 0;
    while (paraStart <= utf8.size()) {
        size_t paraEnd = utf8.find('\n', paraStart);
        if (paraEnd == std::string::npos) paraEnd = utf8.size();

        if (wrapWidth <= 0 || paraEnd == paraStart) {
            addLine(paraStart, paraEnd);
        } else {
            size_t p = paraStart;
            while (p < paraEnd) {
                std::string rest = utf8.substr(p, paraEnd - p);
                size_t fit = FitText(rest, pixelSize, bold, wrapWidth);
                if (fit >= rest.size()) {
                    addLine(p, paraEnd);
                    break;
                }
                // Boundaries up to one character past what fits, with the characters between them.
                std::vector<size_t> bounds{0};
                std::vector<char32_t> chars;
                for (size_t q = 0; q < rest.size() && bounds.back() <= fit;) {
                    chars.push_back(NextCodePoint(rest, q));
                    bounds.push_back(q);
                }
                // The break furthest along that still fits: after character i-1, before character i.
                size_t brk = 0;
                for (size_t i = chars.size() - 1; i >= 1; --i) {
                    if (bounds[i] <= fit && CanBreakBetween(chars[i - 1], chars[i])) {
                        brk = bounds[i];
                        break;
                    }
                }
                if (brk == 0) brk = fit > 0 ? fit : bounds[1];  // one word wider than the line: cut it
                addLine(p, p + brk);
                p += brk;
                while (p < paraEnd && (utf8[p] == ' ' || utf8[p] == '\t')) ++p;
                if (p + 3 <= paraEnd && utf8.compare(p, 3, "\xE3\x80\x80") == 0) p += 3;
            }
        }
        if (paraEnd == utf8.size()) break;
        paraStart = paraEnd + 1;
    }
    return lines;
}

}  // namespace platform
