#pragma once
// The visible screen of the current graphics mode as a byte surface, with the
// cost of drawing a pixel on it, and a box clipped to it. Internal to the
// drawing primitives and the mosaic's painter of frames nobody saw.
#include <algorithm>
#include <cstdint>

#include "platform/machine.h"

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

// Inline: every primitive asks for it.
inline ScreenSurface currentScreenSurface() {
    auto& m = platform::machine();
    const auto& cost = m.cost();
    ScreenSurface s;
    switch (m.vga.mode()) {
        case platform::VideoMode::Mode13h:
            s = {m.vga.video().data(), 320, 200, 0xFF, cost.video_byte_written, cost.video_byte_written};
            break;
        case platform::VideoMode::Mode12h:
            s = {m.vga.hiresData(), 640, 480, 0x0F, cost.hires_pixel_drawn, cost.pixel_filled};
            break;
        case platform::VideoMode::Text: break;
    }
    return s;
}

// A box clipped to a screen of width x height pixels (0 x 0 in text mode).
struct ClippedBox {
    int left, top, right, bottom;

    bool empty() const { return left > right || top > bottom; }
    int width() const { return right - left + 1; }
    int rows() const { return bottom - top + 1; }
};

inline ClippedBox clipBox(int width, int height, int x1, int y1, int x2, int y2) {
    return {std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0), std::min(std::max(x1, x2), width - 1),
            std::min(std::max(y1, y2), height - 1)};
}

inline ClippedBox clipBox(const ScreenSurface& s, int x1, int y1, int x2, int y2) {
    return s.pixels ? clipBox(s.width, s.height, x1, y1, x2, y2) : clipBox(0, 0, x1, y1, x2, y2);
}
