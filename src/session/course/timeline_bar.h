#pragma once
// The timeline the host draws over the presented picture, never into the
// machine's screen: a bar along the bottom with the part boundaries, the
// time and the name of the part, and under the pointer that moment's time,
// part and preview picture. Drawn into a picture of B, G, R, 0 bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "session/course/course.h"

namespace session {

struct BarState {
    double now_ms = 0;
    bool busy = false;  // on the way to another moment
    bool paused = false;
    bool looping = false;
    int volume_percent = 100;  // 0: muted
};

// Draws the bar over the bottom of a `width` x `height` picture whose rows
// are `pitch` bytes apart. Without a course (not mapped yet) only the time.
// `pointer`: where along the bar (0..1) the pointer is over it, if it is.
void drawTimelineBar(std::uint8_t* picture, int pitch, int width, int height, const Course* course,
                     const BarState& state, std::optional<double> pointer = std::nullopt);
// The bar's text: "1:35 / 4:21  line fan", "2:05 / no end  message".
std::string timelineLabel(const Course* course, const BarState& state);
// The window's title: "demo - 9 line fan - 3:16", the part's number and name
// and the time to the second; "demo - 0:03" before the course is known.
std::string windowTitle(const Course* course, double now_ms);
// Where on the bar (0 at its start, 1 at its end) the point x, y of the
// picture lies; nothing when the point is not on the bar's band.
std::optional<double> timelineBarFraction(int x, int y, int width, int height);
// Where along the bar the point x lies, wherever the point is (for a drag).
double timelineBarAlong(int x, int width, int height);
// The moment at `fraction` along the bar.
double timelineMomentAt(const Course& course, const BarState& state, double fraction);

}  // namespace session
