#pragma once
// The small monitor in the lower right corner of the finale: the frame in
// WorkPage shrunk to a quarter, steady, then rolling, then noise.
#include <cstdint>

// Monitor phases by the milliseconds left on the finale's clock.
inline constexpr std::uint16_t kMonitorRollsBelow = 28000;
inline constexpr std::uint16_t kMonitorNoiseBelow = 24000;

// Fills the 80 x 50 box at (235, 145) of ScreenTarget (WorkPage) for `t2`
// milliseconds left and draws its frame in colour 1.
void drawMonitor(std::uint16_t t2);
