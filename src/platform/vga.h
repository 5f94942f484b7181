#pragma once
// The VGA card: three modes, 64 KiB of mode 13h memory, a 640 x 480 plane of
// 4-bit attributes, 80 x 25 text cells, the DAC with its port protocol and the
// attribute palette registers.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/memory_block.h"

namespace platform {

enum class VideoMode { Text, Mode13h, Mode12h };

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 7;
};

class Vga {
public:
    static constexpr int kTextColumns = 80;
    static constexpr int kTextRows = 25;
    static constexpr int kHiresWidth = 640;
    static constexpr int kHiresHeight = 480;
    static constexpr std::uint16_t kDacIndexPort = 0x3C8;
    static constexpr std::uint16_t kDacDataPort = 0x3C9;

    Vga();

    // Switches the mode: memory cleared, default palette, identity attribute map.
    void setMode(VideoMode mode);
    VideoMode mode() const { return mode_; }
    void clear();

    // DAC protocol: index to 3C8h, then red, green, blue to 3C9h. Values keep
    // their low 6 bits; the index advances after each blue.
    // Inline: a fade writes hundreds of entries a frame.
    void outPort(std::uint16_t port, std::uint8_t value) {
        if (port == kDacIndexPort) {
            dac_write_index_ = value;
            dac_component_ = 0;
        } else if (port == kDacDataPort) {
            dac_[std::size_t(dac_write_index_)][std::size_t(dac_component_)] = value & 63;
            if (++dac_component_ == 3) {
                dac_component_ = 0;
                dac_write_index_ = (dac_write_index_ + 1) & 255;
            }
        }
    }
    const std::array<std::uint8_t, 3>& dacEntry(int index) const { return dac_[index & 255]; }
    void loadDefaultPalette();

    // Attribute palette registers (640 x 480): attribute n is shown in DAC entry map[n].
    std::uint8_t attributeRegister(int attribute) const { return attribute_map_[attribute & 15]; }

    MemoryBlock& video() { return video_; }
    const MemoryBlock& video() const { return video_; }
    std::uint8_t hiresPixel(int x, int y) const { return hires_[y * kHiresWidth + x]; }
    void setHiresPixel(int x, int y, std::uint8_t attribute) {
        hires_[y * kHiresWidth + x] = attribute & 15;
    }
    std::uint8_t* hiresData() { return hires_.data(); }
    const TextCell& textCell(int row, int column) const { return text_[row * kTextColumns + column]; }

    // BIOS character output at a 0-based cell: in the graphics modes the set
    // pixels in `colour` and the rest of the cell in 0; in text mode the
    // character with foreground `colour` on black.
    void putCharacter(int row, int column, std::uint8_t ch, std::uint8_t colour);
    int textRows() const;
    int textColumns() const;

    // Where the hardware cursor blinks in text mode (0-based).
    void setCursor(int row, int column) { cursor_row_ = row, cursor_column_ = column; }
    int cursorRow() const { return cursor_row_; }
    int cursorColumn() const { return cursor_column_; }

private:
    VideoMode mode_ = VideoMode::Text;
    MemoryBlock video_{65536, MemoryKind::Video};
    std::vector<std::uint8_t> hires_;
    std::array<TextCell, kTextColumns * kTextRows> text_{};
    std::array<std::array<std::uint8_t, 3>, 256> dac_{};
    std::array<std::uint8_t, 16> attribute_map_{};
    int dac_write_index_ = 0;
    int dac_component_ = 0;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
};

}  // namespace platform
