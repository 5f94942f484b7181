#pragma once
// The timeline the host draws over the presented picture, never into the
// machine's screen: a thin bar along the bottom with the part boundaries, the
// time and the name of the part. Drawn into a picture of B, G, R, 0 bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "host/course/course.h"

namespace host {

struct BarState {
    double now_ms = 0;
    bool busy = false;  // on the way to another moment
    bool paused = false;
    bool looping = false;
};

// Draws the bar over the bottom of a `width` x `height` picture whose rows
// are `pitch` bytes apart. Without a course (not mapped yet) only the time.
void drawTimelineBar(std::uint8_t* picture, int pitch, int width, int height, const Course* course,
                     const BarState& state);
// The bar's text: "1:35 / 4:21  line fan", "2:05 / no end  message".
std::string timelineLabel(const Course* course, const BarState& state);
// Where on the bar (0 at its start, 1 at its end) the point x, y of the
// picture lies; nothing when the point is not on the bar.
std::optional<double> timelineBarFraction(int x, int y, int width, int height);

}  // namespace host
