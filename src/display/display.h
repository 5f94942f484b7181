#pragma once
// Display modes, the DAC and the working palette, and text output at a row
// and column in every mode.
#include <cstdint>
#include <string_view>

enum class DisplayMode { Text80x25, Graphics320x200, Graphics640x480 };

// The working palette: 256 colours by red, green, blue (components 1..3), each 0..63.
struct DacPaletteTable {
    std::int16_t rgb[256][3] = {};
    std::int16_t& operator()(int colour, int component) { return rgb[colour][component - 1]; }
    std::int16_t operator()(int colour, int component) const { return rgb[colour][component - 1]; }
};
extern DacPaletteTable DacPalette;

void setDisplayMode(DisplayMode mode);
DisplayMode currentDisplayMode();
void clearScreen();

void writeDacEntry(int index, int r, int g, int b);
void writeDacRange(int first, int last);
void writeDacScaled(int first, int last, int level);
void blackDacRange(int first, int last);
// In 640 x 480: shows `attribute` in colour r + 256 g + 65536 b.
void setAttributeColour(int attribute, std::int32_t colour);
void resetPalette();

// Text output, rows and columns 1-based.
void locateText(int row, int column);
void setTextColour(int colour);
void printText(std::string_view text, bool lineBreak);
