#include "session/frame_renderer.h"

#include <array>

#include "platform/vga_font.h"

namespace session {
namespace {

std::uint32_t rgba(const std::array<std::uint8_t, 3>& dac) {
    return std::uint32_t(dacTo8(dac[0])) | std::uint32_t(dacTo8(dac[1])) << 8 |
           std::uint32_t(dacTo8(dac[2])) << 16 | 0xFF000000u;
}

void resize(RgbaFrame& out, int w, int h) {
    out.width = w;
    out.height = h;
    out.pixels.resize(std::size_t(w) * h);
}

void renderText(const platform::Vga& vga, std::uint64_t frame_number, RgbaFrame& out) {
    constexpr int kCellW = 9, kCellH = 16;
    resize(out, platform::Vga::kTextColumns * kCellW, platform::Vga::kTextRows * kCellH);
    std::array<std::uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = rgba(vga.dacEntry(vga.attributeRegister(i)));
    const auto& font = platform::VgaFont::cell8x16();
    const bool cursor_on = (frame_number / 16) % 2 == 0;
    for (int row = 0; row < platform::Vga::kTextRows; ++row) {
        for (int col = 0; col < platform::Vga::kTextColumns; ++col) {
            const platform::TextCell& cell = vga.textCell(row, col);
            const std::uint32_t fg = colours[cell.attribute & 15];
            const std::uint32_t bg = colours[(cell.attribute >> 4) & 7];
            // Line-drawing characters repeat their eighth column in the ninth.
            const bool line_char = cell.character >= 0xC0 && cell.character <= 0xDF;
            const bool cursor_here = cursor_on && row == vga.cursorRow() && col == vga.cursorColumn();
            for (int y = 0; y < kCellH; ++y) {
                const std::uint8_t bits = font.row(cell.character, y);
                std::uint32_t* dst = &out.pixels[std::size_t(row * kCellH + y) * out.width + col * kCellW];
                for (int x = 0; x < 8; ++x) dst[x] = (bits & (0x80 >> x)) ? fg : bg;
                dst[8] = (line_char && (bits & 1)) ? fg : bg;
                if (cursor_here && y >= 14) {
                    for (int x = 0; x < kCellW; ++x) dst[x] = fg;
                }
            }
        }
    }
}

}  // namespace

void renderScreen(const platform::Vga& vga, std::uint64_t frame_number, RgbaFrame& out) {
    switch (vga.mode()) {
        case platform::VideoMode::Mode13h: {
            resize(out, 320, 200);
            std::array<std::uint32_t, 256> lut;
            for (int i = 0; i < 256; ++i) lut[i] = rgba(vga.dacEntry(i));
            const std::uint8_t* src = vga.video().data();
            for (std::size_t i = 0; i < 64000; ++i) out.pixels[i] = lut[src[i]];
            break;
        }
        case platform::VideoMode::Mode12h: {
            resize(out, 640, 480);
            std::array<std::uint32_t, 16> lut;
            for (int i = 0; i < 16; ++i) lut[i] = rgba(vga.dacEntry(vga.attributeRegister(i)));
            for (int y = 0; y < 480; ++y) {
                for (int x = 0; x < 640; ++x) out.pixels[std::size_t(y) * 640 + x] = lut[vga.hiresPixel(x, y)];
            }
            break;
        }
        case platform::VideoMode::Text: renderText(vga, frame_number, out); break;
    }
}

}  // namespace session
