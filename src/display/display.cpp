#include "display/display.h"

#include "platform/machine.h"

using platform::machine;
using platform::VideoMode;

DacPaletteTable DacPalette;

namespace {

struct TextState {
    int row = 1;
    int column = 1;
    int colour = 7;
} text;

VideoMode toVideoMode(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Graphics320x200: return VideoMode::Mode13h;
        case DisplayMode::Graphics640x480: return VideoMode::Mode12h;
        case DisplayMode::Text80x25: break;
    }
    return VideoMode::Text;
}

void homeCursor() {
    text.row = 1;
    text.column = 1;
    machine().vga.setCursor(0, 0);
}

}  // namespace

void setDisplayMode(DisplayMode mode) {
    auto& m = machine();
    m.vga.setMode(toVideoMode(mode));
    text.colour = mode == DisplayMode::Text80x25 ? 7 : 15;
    homeCursor();
    m.observer().onModeSet(m.vga.mode());
}

DisplayMode currentDisplayMode() {
    switch (machine().vga.mode()) {
        case VideoMode::Mode13h: return DisplayMode::Graphics320x200;
        case VideoMode::Mode12h: return DisplayMode::Graphics640x480;
        case VideoMode::Text: break;
    }
    return DisplayMode::Text80x25;
}

void clearScreen() {
    auto& m = machine();
    m.vga.clear();
    if (m.vga.mode() == VideoMode::Mode13h) {
        m.chargeEach(m.cost().video_byte_written, 64000);
    } else if (m.vga.mode() == VideoMode::Mode12h) {
        m.chargeEach(m.cost().video_byte_written, 640 * 480 / 2);
    }
    homeCursor();
}

void writeDacEntry(int index, int r, int g, int b) {
    auto& m = machine();
    m.vga.outPort(platform::Vga::kDacIndexPort, std::uint8_t(index));
    m.vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(r));
    m.vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(g));
    m.vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(b));
    m.charge(m.cost().dac_entry_written);
}

void writeDacRange(int first, int last) {
    for (int c = first; c <= last; ++c) {
        writeDacEntry(c, DacPalette(c, 1), DacPalette(c, 2), DacPalette(c, 3));
    }
}

void writeDacScaled(int first, int last, int level) {
    // p * level / 63 is never exactly halfway between integers for p, level in
    // 0..63, so adding 31 before the integer division rounds to nearest.
    auto scale = [level](int p) { return (p * level + 31) / 63; };
    for (int c = first; c <= last; ++c) {
        writeDacEntry(c, scale(DacPalette(c, 1)), scale(DacPalette(c, 2)), scale(DacPalette(c, 3)));
    }
}

void blackDacRange(int first, int last) {
    for (int c = first; c <= last; ++c) writeDacEntry(c, 0, 0, 0);
}

void setAttributeColour(int attribute, std::int32_t colour) {
    const int r = colour & 0xFF;
    const int g = (colour >> 8) & 0xFF;
    const int b = (colour >> 16) & 0xFF;
    writeDacEntry(machine().vga.attributeRegister(attribute), r, g, b);
}

void resetPalette() {
    auto& m = machine();
    m.vga.loadDefaultPalette();
    m.chargeEach(m.cost().dac_entry_written, m.vga.mode() == VideoMode::Mode13h ? 256 : 16);
}

void locateText(int row, int column) {
    text.row = row;
    text.column = column;
    machine().vga.setCursor(row - 1, column - 1);
}

void setTextColour(int colour) { text.colour = colour; }

void printText(std::string_view s, bool lineBreak) {
    auto& m = machine();
    const bool hires = m.vga.mode() == VideoMode::Mode12h;
    const std::int64_t cost =
        hires ? m.cost().character_printed_high : m.cost().character_printed_low;
    for (char ch : s) {
        if (text.column > m.vga.textColumns()) {  // the BIOS wraps to the next row
            text.column = 1;
            ++text.row;
        }
        m.vga.putCharacter(text.row - 1, text.column - 1, std::uint8_t(ch),
                           std::uint8_t(text.colour));
        ++text.column;
        m.charge(cost);
    }
    if (lineBreak) {
        text.column = 1;
        ++text.row;
    }
    m.vga.setCursor(text.row - 1, text.column - 1);
}
