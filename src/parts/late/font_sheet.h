#pragma once
// Two more ways of copying glyphs from the sheet in FontPicture: a text straight
// onto the visible screen, and one glyph as a packed 11 x 11 block at the start
// of WorkPage. Glyphs are opaque; text advances 11 pixels a character.
#include <cstdint>
#include <string_view>

// Glyph row r of character i goes to screen offset (y + r) * 320 + x + 11 i.
// Nothing is skipped or clipped: a text past column 319 continues at the left
// edge of the following rows.
void drawTextToScreen(std::string_view text, std::int16_t x, std::int16_t y);

// The glyph of the one character of `character` into WorkPage bytes 0..120,
// row r at bytes 11 r .. 11 r + 10.
void unpackGlyph(std::string_view character);
