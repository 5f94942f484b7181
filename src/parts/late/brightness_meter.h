#pragma once
// The 16-slot brightness meter under the mosaic picture and the fade it shows.
#include <cstdint>

namespace BrightnessMeter {

inline constexpr int kSlots = 16;

// Slot i (1..16) is the box (8 i + 75, 175) to (8 i + 80, 190): 6 x 16 pixels
// with 2-pixel gaps. Slots 1 to level div 4 are drawn in colour 1, the rest in
// colour 0.
void draw(int level);

}  // namespace BrightnessMeter

// Fades DAC colours 2..255 from DacPalette towards black, one frame per read of
// channel 1 (set to durationMs): level = round(t / divisor), with the meter
// showing it. Ends after the first frame whose level is below stopBelow.
// Colours 0 and 1 are never touched.
void meterFade(std::uint16_t durationMs, float divisor, int stopBelow);
