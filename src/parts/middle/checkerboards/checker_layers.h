#pragma once
// The three checkerboard layers of show part 4. Each is an endless board of
// 40-unit squares scaled by 1 / distance about (155, 100); where they are and
// how far away depends only on the countdown value t of the part's main loop.
#include <array>
#include <cstdint>

// Far to near.
inline constexpr std::array<float, 3> LayerDistance{1.4f, 1.2f, 1.0f};
inline constexpr std::array<std::int16_t, 3> LayerColour{8, 7, 15};

// Draws the layers for countdown value t into ScreenTarget with clippedBox,
// then, in the middle two phases, PictureB over WorkPage's lower right corner.
void drawCheckerFrame(int t);
