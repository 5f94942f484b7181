#pragma once
// The window's two lists over the picture, drawn as the timeline is (never
// into the machine's screen): every host key and what it does, and the parts
// of the course with their start times, the one playing marked and a click
// on one going there.
#include <cstdint>
#include <optional>

#include "session/course/course.h"

namespace host {

// Over a `width` x `height` picture of B, G, R, 0 bytes, rows `pitch` bytes apart.
void drawKeyList(std::uint8_t* picture, int pitch, int width, int height);
// `now_ms`: where the run is; `pointer_y`: the pointer's row in the picture, if over it.
void drawPartList(std::uint8_t* picture, int pitch, int width, int height, const session::Course& course,
                  double now_ms, std::optional<int> pointer_y);
// The part whose row is at x, y of the picture; nothing off the list.
std::optional<std::size_t> partRowAt(int x, int y, int width, int height, const session::Course& course);

}  // namespace host
