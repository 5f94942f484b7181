#pragma once
// The greetings text wrapped round the ring: each glyph column is a spoke,
// glyph row 0 outermost, the ring's radius wobbling along the text.
#include <cstdint>
#include <string_view>

// How the ring wobbles at `t2` milliseconds left on channel 2: the phase speed
// a (4..12) and the radial amplitude b (2..8) of the wave along the text.
struct RingWobble {
    float a;
    float b;
};
RingWobble ringWobble(std::uint16_t t2);

// Draws the window's characters (glyph pixel v in colour v + 80, opaque) round
// the centre (x0 + 50, y0 + 50) into ScreenTarget at sub-frame f (0 to about
// 0.2 radians of turn). Reads channel 2 for every character and restarts it at
// 30000 ms when it has run out. A glyph outside FontPicture is a run-time error.
void drawRingText(std::string_view window, int x0, int y0, float f);

// True when every pixel drawRingText can draw round (x0 + 50, y0 + 50), at
// radii 52 to 78, lies on the 320 x 200 page.
bool ringOnPage(int x0, int y0);
