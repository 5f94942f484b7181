#pragma once
// The visible screen of the current graphics mode as a byte surface, with the
// cost of drawing a pixel on it. Internal to the drawing primitives.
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
