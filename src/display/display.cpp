#include "display/display.h"

#include "display/frame_scope.h"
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
    if (chargeOnly()) {
        skipDrawing();
    } else {
        m.vga.clear();
    }
    if (m.vga.mode() == VideoMode::Mode13h) {
        m.chargeEach(m.cost().video_byte_written, 64000);
    } else if (m.vga.mode() == VideoMode::Mode12h) {
        m.chargeEach(m.cost().video_byte_written, 640 * 480 / 2);
    }
    homeCursor();
}

namespace {

void portEntry(platform::Vga& vga, int index, int r, int g, int b) {
    vga.outPort(platform::Vga::kDacIndexPort, std::uint8_t(index));
    vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(r));
    vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(g));
    vga.outPort(platform::Vga::kDacDataPort, std::uint8_t(b));
}

// Entries first..last, colour(c, rgb) giving each one's red, green and blue.
// Each entry is charged as it is written; entries that reach no sync point
// are charged together.
template <typename Colour>
void writeDacEntries(int first, int last, Colour colour) {
    auto& m = machine();
    const std::int64_t each = m.cost().dac_entry_written;
    for (int c = first; c <= last;) {
        const int n = int(m.clock.chargesToSync(each, last - c + 1));
        for (const int end = c + n; c < end; ++c) {
            int rgb[3];
            colour(c, rgb);
            portEntry(m.vga, c, rgb[0], rgb[1], rgb[2]);
        }
        m.charge(each * n);
    }
}

}  // namespace

void writeDacEntry(int index, int r, int g, int b) {
    auto& m = machine();
    portEntry(m.vga, index, r, g, b);
    m.charge(m.cost().dac_entry_written);
}

void writeDacRange(int first, int last) {
    writeDacEntries(first, last, [](int c, int* rgb) {
        for (int i = 0; i < 3; ++i) rgb[i] = DacPalette(c, i + 1);
    });
}

void writeDacScaled(int first, int last, int level) {
    // p * level / 63 is never exactly halfway between integers for p, level in
    // 0..63, so adding 31 before the integer division rounds to nearest.
    writeDacEntries(first, last, [level](int c, int* rgb) {
        for (int i = 0; i < 3; ++i) rgb[i] = (DacPalette(c, i + 1) * level + 31) / 63;
    });
}

void blackDacRange(int first, int last) {
    writeDacEntries(first, last, [](int, int* rgb) { rgb[0] = rgb[1] = rgb[2] = 0; });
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
        if (chargeOnly()) {
            skipDrawing();
        } else {
            m.vga.putCharacter(text.row - 1, text.column - 1, std::uint8_t(ch), std::uint8_t(text.colour));
        }
        ++text.column;
        m.charge(cost);
    }
    if (lineBreak) {
        text.column = 1;
        ++text.row;
    }
    m.vga.setCursor(text.row - 1, text.column - 1);
}
