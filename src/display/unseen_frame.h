#pragma once
// Frames nobody sees. While the host looks at no picture for a good while (a
// run-up to a moment, a run with no picture output, mapping the show's
// course), a loop may skip drawing a frame when nothing can tell: its next
// frame wholly redraws everything this one would have drawn before anything
// reads it, and the skipped frame charges the same costs, reads the same
// timers and keys and fails in the same way as the drawn one. The margin is
// far longer than any frame, so the frames of the last second before the host
// looks again are all drawn, and so is the last frame of every loop.
#include <cstdint>

#include "platform/machine_clock.h"

constexpr std::int64_t kUnseenMarginPs = 1000 * platform::MachineClock::kPsPerMs;

// True while the host will look at no picture for longer than the margin.
bool frameUnseen();
