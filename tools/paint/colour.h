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
    Rgb operator*(Rgb o) const { return {r * o.r / 63.0f, g * o.g / 63.0f, b * o.b / 63.0f}; }
    Rgb& operator+=(Rgb o) { return *this = *this + o; }
};

inline Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
inline float luma(Rgb c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
inline Rgb clamp63(Rgb c) {
    return {std::clamp(c.r, 0.0f, 63.0f), std::clamp(c.g, 0.0f, 63.0f),
            std::clamp(c.b, 0.0f, 63.0f)};
}
inline float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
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
