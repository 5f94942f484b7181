#pragma once
// Small pictures of a run's course, one a second from its start, taken while
// the course is mapped: what the timeline shows of a moment under the pointer.
#include <cstdint>
#include <span>
#include <vector>

#include "session/frame_renderer.h"

namespace session {

struct CoursePreviews {
    // 4:3, as the picture is shown.
    static constexpr int kWidth = 80, kHeight = 60;
    static constexpr int kPixels = kWidth * kHeight;
    static constexpr double kEveryMs = 1000;

    std::vector<std::uint32_t> pixels;  // kPixels per picture, 0xAABBGGRR

    std::size_t count() const { return pixels.size() / kPixels; }
    // The picture of the second that `ms` lies in (the last one past the end);
    // empty when there are none.
    std::span<const std::uint32_t> at(double ms) const;
    // Adds the screen as it stands, shrunk to the preview's size.
    void add(const RgbaFrame& screen);
};

}  // namespace session
