/*
 * Builds JSON text by appending to a single string, deciding before each item whether a comma is
 * due. Key writes the separator and the name, then raises afterKey_, so that the value after it
 * gets no comma; first_ suppresses the comma at the start of a container. Nesting is not checked:
 * the caller must pair each Begin with its End and follow each Key with exactly one value.
 */
#include "core/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendEscaped(out_, name);
    out_.push_back(':');
    // Raised only after Separate has run. Set any earlier, it would swallow the comma before this
    // name and give {"a":1"b":2}.
    afterKey_ = true;
}

void JsonWriter::Int(int64_t v) {
    Separate();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::Float(float v) {
    Separate();
    AppendFloat(out_, v);
}

void JsonWriter::String(std::string_view s) {
    Separate();
    AppendEscaped(out_, s);
}

void JsonWriter::AppendFloat(std::string& out, float v) {
    // JSON has no infinity or NaN; a broken number must not make the whole record unreadable.
    if (!std::isfinite(v)) v = 0.0f;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    if (text.find('.') != std::string_view::npos) {
        out.append(text);
    } else {
        // A point even in front of an exponent (1.0e+20), so that no reader takes it for an int.
        const size_t e = std::min(text.find('e'), text.size());
        // Without an exponent, e is the length of the text and the tail is empty: 5 becomes 5.0.
        out.append(text.substr(0, e));
        out.append(".0");
        out.append(text.substr(e));
    }
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (b0 < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2. A stray
    // continuation byte (80 to BF) falls through to the final else.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 is an overlong zero, ED A0 80 the
    // surrogate D800, and F4 90 80 80 lies past 10FFFF.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return len;
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t len = Utf8SequenceLength(s, i);
            if (len == 0) {
                out.append("\xEF\xBF\xBD");
                // Moves on by a single byte, so valid text right after a bad byte survives: C3 41
                // gives U+FFFD and then "A".
                ++i;
            } else {
                out.append(s.data() + i, len);
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}
