/*
 * Parses hex colour text strictly and blends colours channel by channel, keeping no state.
 */
#include "Color.h"

#include <algorithm>

std::optional<Color> Color::FromHex(const std::string& text) {
    std::string s = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        // Each digit shifts in four bits, so eight exactly fill v; "#FF8000" gives 0xFF8000, which
        // is red 1, green 0.502, blue 0.
        v = (v << 4) | uint32_t(d);
    }
    return s.size() == 6 ? FromRGB(v) : FromRGBA(v);
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
