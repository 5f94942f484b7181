#pragma once
// pageLine's cost without drawing: the line of a frame nobody sees
// (display/unseen_frame.h).
#include <cstdint>

// Charges what pageLine charges for the same line into ScreenTarget: a line
// with both ends on the screen writes one pixel per step and is only counted;
// one that leaves the screen is drawn as pageLine draws it, since only its
// walk knows how many of its points land. The caller's frame must be one whose
// ScreenTarget may be written.
void chargePageLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::int16_t colour);
