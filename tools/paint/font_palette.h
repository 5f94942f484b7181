#pragma once
// The glyph sheet's sixteen colours. Several parts borrow them: the credits and
// the checkerboards (entries 7, 8 and 15 colour the three layers), the ring
// scroller (as 80..95), and the two text screens, which rework them on white.
#include "palette.h"

namespace paint {

namespace font_colour {
inline constexpr int kBackground = 0;
inline constexpr int kOutline = 1;
inline constexpr int kGlint = 12;      // the top edge of every stroke
inline constexpr int kUnderside = 13;  // the bottom edge of strokes three rows tall or more
inline constexpr int kFarLayer = 8;
inline constexpr int kMidLayer = 7;
inline constexpr int kNearLayer = 15;
// No glyph uses 7 or 8 (too dark on black) nor 15 (white on the text screens).
}  // namespace font_colour

// Entries 0..15 as the sheet's header holds them; the rest black.
Palette fontPalette();

// The colour value of a glyph's body on each of its 11 rows.
int fontBodyColour(int row);

}  // namespace paint
