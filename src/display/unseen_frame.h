#pragma once
// Whether the host looks at no picture for a good while: a run-up to a
// moment, a run with no picture output, mapping the show's course. The margin
// is far longer than any frame, so the frames of the last second before the
// host looks again are all drawn. Asked by the frame scope
// (display/frame_scope.h), which decides whether a frame is drawn.
#include <cstdint>

#include "platform/machine_clock.h"

constexpr std::int64_t kUnseenMarginPs = 1000 * platform::MachineClock::kPsPerMs;

// True while the host will look at no picture for longer than the margin.
bool frameUnseen();
