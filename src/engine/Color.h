#pragma once
// Colours as the game writes them: four floats 0..1 (red, green, blue, alpha), straight alpha.
#include <cstdint>
#include <optional>
#include <string>

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB (opaque) and 0xRRGGBBAA.
    static constexpr Color FromRGB(uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
    }
    static constexpr Color FromRGBA(uint32_t rgba) {
        return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                (rgba & 0xFF) / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); none for anything else.
    static std::optional<Color> FromHex(const std::string& text);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};
