#pragma once
// Colours while painting: linear floats on the VGA DAC scale (0..63 per
// component), and the 6-bit entries a palette finally holds.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace paint {

struct Rgb {
    float r = 0, g = 0, b = 0;

    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
    Rgb& operator+=(Rgb o) { return *this = *this + o; }
};

inline Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
inline float luma(Rgb c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
// Into 0..63; a NaN from a degenerate normal becomes 0 rather than spreading.
inline float clamp63(float v) {
    return v > 0 ? (v < 63 ? v : 63.0f) : 0.0f;
}
inline Rgb clamp63(Rgb c) {
    return {clamp63(c.r), clamp63(c.g), clamp63(c.b)};
}

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;

    bool operator==(const Rgb6&) const = default;
    Rgb toRgb() const { return {float(r), float(g), float(b)}; }
};

inline Rgb6 toRgb6(Rgb c) {
    c = clamp63(c);
    return {std::uint8_t(std::lround(c.r)), std::uint8_t(std::lround(c.g)),
            std::uint8_t(std::lround(c.b))};
}

// The 8-bit value a file stores for a 6-bit DAC component; dividing it by 4
// gives the component back.
inline std::uint8_t to8bit(std::uint8_t v6) {
    return std::uint8_t((v6 * 255 + 31) / 63);
}

}  // namespace paint
