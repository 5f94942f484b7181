/*
 * Handles mode changes and BIOS-style character drawing. Each mode has its own buffer, and mode_
 * decides which one clear() and putCharacter() touch, how many palette entries load and how large
 * the character grid is. The constructor goes through setMode() too, so a new card starts with a
 * cleared text screen.
 */
#include "platform/vga.h"

#include <algorithm>

#include "platform/vga_default_palette.h"
#include "platform/vga_font.h"

namespace platform {

Vga::Vga() : hires_(kHiresWidth * kHiresHeight, 0) { setMode(VideoMode::Text); }

void Vga::setMode(VideoMode mode) {
    // Set first, because clear() and loadDefaultPalette() below both read mode_.
    mode_ = mode;
    clear();
    for (int i = 0; i < 16; ++i) attribute_map_[i] = std::uint8_t(i);
    loadDefaultPalette();
    dac_write_index_ = 0;
    dac_component_ = 0;
    cursor_row_ = 0;
    cursor_column_ = 0;
}

void Vga::clear() {
    switch (mode_) {
        case VideoMode::Mode13h: video_.fill(0); break;
        case VideoMode::Mode12h: std::fill(hires_.begin(), hires_.end(), 0); break;
        case VideoMode::Text: text_.fill(TextCell{}); break;
    }
}

void Vga::loadDefaultPalette() {
    // The 16-colour and text modes load only the 16 EGA colours.
    const int count = mode_ == VideoMode::Mode13h ? 256 : 16;
    // Outside mode 13h, entries 16 to 255 keep their earlier values.
    for (int i = 0; i < count; ++i) dac_[i] = kDefaultPalette256[i];
}

int Vga::textRows() const { return mode_ == VideoMode::Mode12h ? 30 : 25; }

int Vga::textColumns() const { return mode_ == VideoMode::Mode13h ? 40 : 80; }

void Vga::putCharacter(int row, int column, std::uint8_t ch, std::uint8_t colour) {
    // Cells off the grid are dropped, which keeps the unchecked buffer writes below in range.
    if (row < 0 || column < 0 || row >= textRows() || column >= textColumns()) return;
    switch (mode_) {
        case VideoMode::Text:
            text_[row * kTextColumns + column] = TextCell{ch, std::uint8_t(colour & 15)};
            break;
        case VideoMode::Mode13h: {
            const VgaFont& font = VgaFont::cell8x8();
            for (int y = 0; y < 8; ++y) {
                const std::uint8_t bits = font.row(ch, y);
                // At row 24, column 39, y 7 this is 199 * 320 + 312 = 63992, so the last pixel
                // written is 63999, within the 65536 bytes.
                std::uint8_t* line = video_.data() + (row * 8 + y) * 320 + column * 8;
                for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? colour : 0;
            }
            break;
        }
        case VideoMode::Mode12h: {
            const VgaFont& font = VgaFont::cell8x16();
            for (int y = 0; y < 16; ++y) {
                const std::uint8_t bits = font.row(ch, y);
                std::uint8_t* line = hires_.data() + (row * 16 + y) * kHiresWidth + column * 8;
                for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? (colour & 15) : 0;
            }
            break;
        }
    }
}

}  // namespace platform
