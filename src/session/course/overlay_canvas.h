#pragma once
// Drawing the host's overlays (the timeline, its preview, the lists of keys
// and parts) into a picture of B, G, R, 0 bytes: boxes, darkened bands and
// text in the 8 x 8 font with a shadow, clipped to the picture.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vga_font.h"

namespace session {

struct Rgb {
    std::uint8_t r, g, b;
};

class OverlayCanvas {
  public:
    OverlayCanvas(std::uint8_t* pixels, int pitch, int width, int height)
        : pixels_(pixels), pitch_(pitch), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = pixels_ + std::size_t(y) * pitch_ + std::size_t(x0) * 4;
            for (int x = x0; x < x1; ++x, p += 4) p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    }
    // Quarters the brightness of a box, so that text reads on any picture.
    void darken(int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = pixels_ + std::size_t(y) * pitch_ + std::size_t(x0) * 4;
            for (int x = x0 * 4; x < x1 * 4; ++x, ++p) *p = std::uint8_t(*p >> 2);
        }
    }
    // Halves the brightness of whole rows.
    void dim(int y0, int y1) {
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
            std::uint8_t* p = pixels_ + std::size_t(y) * pitch_;
            for (int x = 0; x < width_ * 4; ++x) p[x] = std::uint8_t(p[x] >> 1);
        }
    }
    // A picture of 0xAABBGGRR pixels, each `unit` x `unit` output pixels.
    void picture(int x, int y, int unit, int w, int h, const std::uint32_t* rgba) {
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const std::uint32_t c = rgba[std::size_t(row) * w + col];
                const int px = x + col * unit, py = y + row * unit;
                fill(px, py, px + unit, py + unit,
                     Rgb{std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
            }
        }
    }
    // `s` in at most `columns` characters: where it is longer, its end is cut
    // and "..." says so.
    static std::string fitted(std::string_view s, int columns) {
        const std::size_t room = std::size_t(std::max(columns, 0));
        if (s.size() <= room) return std::string(s);
        if (room <= 3) return std::string(s.substr(0, room));
        return std::string(s.substr(0, room - 3)) + "...";
    }
    // Text in the 8 x 8 font, `unit` pixels per font pixel, with a shadow;
    // returns where the text ends.
    int text(int x, int y, int unit, std::string_view s, Rgb colour = {255, 255, 255}) {
        const platform::VgaFont& font = platform::VgaFont::cell8x8();
        for (unsigned char ch : s) {
            for (int pass = 0; pass < 2; ++pass) {
                const int d = pass == 0 ? unit : 0;
                for (int row = 0; row < 8; ++row) {
                    const std::uint8_t bits = font.row(ch, row);
                    for (int col = 0; col < 8; ++col) {
                        if (!(bits & (0x80 >> col))) continue;
                        const int px = x + col * unit + d, py = y + row * unit + d;
                        fill(px, py, px + unit, py + unit, pass == 0 ? Rgb{0, 0, 0} : colour);
                    }
                }
            }
            x += 8 * unit;
        }
        return x;
    }

  private:
    std::uint8_t* pixels_;
    int pitch_, width_, height_;
};

// One font pixel in output pixels for an overlay over a `width` x `height`
// picture: the 8 x 8 font grows with the picture.
inline int overlayUnit(int width, int height) {
    return std::max(1, std::min(width / 480, height / 360));
}

}  // namespace session
