#pragma once
// Show part 2: the white panel that tips over backwards about its bottom edge.
#include <cstdint>

// One frame of the panel for `left` milliseconds on channel 1.
void drawTippingFrame(std::uint16_t left);
