#pragma once
// Turns what the VGA card shows into RGBA pixels at the mode's native size:
// 320 x 200 through the DAC, 640 x 480 through attribute n -> DAC n, text mode
// as 720 x 400 with the 9 x 16 font and a blinking cursor.
#include <cstdint>
#include <vector>

#include "platform/vga.h"

namespace session {

struct RgbaFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAABBGGRR, as bytes R, G, B, A in memory
};

// 6-bit DAC component to 8 bits, rounded.
constexpr std::uint8_t dacTo8(std::uint8_t v) { return std::uint8_t((v * 255 + 31) / 63); }

// `frame_number` counts presented frames; the text cursor blinks every 16.
void renderScreen(const platform::Vga& vga, std::uint64_t frame_number, RgbaFrame& out);

}  // namespace session
