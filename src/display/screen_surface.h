#pragma once
// The visible screen of the current graphics mode as a byte surface, with the
// cost of drawing a pixel on it. Internal to the drawing primitives.
#include <cstdint>

struct ScreenSurface {
    std::uint8_t* pixels = nullptr;  // nullptr in text mode
    int width = 0;
    int height = 0;
    std::uint8_t colour_mask = 0xFF;
    std::int64_t line_pixel_ps = 0;  // a line, circle or single pixel
    std::int64_t fill_pixel_ps = 0;  // a filled pixel

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t& at(int x, int y) { return pixels[y * width + x]; }
};

ScreenSurface currentScreenSurface();
