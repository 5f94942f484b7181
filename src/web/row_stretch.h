#pragma once
// The screen's rows stretched to the canvas's height, for a canvas that holds
// the mode's own columns (the compositor repeats them evenly): each canvas row
// is a copy of the screen row it lies in, or, where a screen row's edge falls
// inside it, the two rows blended by how much of it each covers. Every screen
// row thus gets the same height, with at most one blended row at its edges.
#include <cstdint>
#include <vector>

#include "session/frame_renderer.h"

namespace web {

class RowStretch {
public:
    // `frame`'s rows stretched to `rows` rows of its width (RGBA, as the
    // frame's pixels); valid until the next call.
    const std::vector<std::uint32_t>& stretch(const session::RgbaFrame& frame, int rows);

private:
    struct Row {
        std::uint16_t screen_row;
        std::uint16_t next_share;  // of 256: the next screen row's part of this row
    };
    std::vector<Row> plan_;
    int plan_from_ = 0;  // the screen height the plan was made for
    std::vector<std::uint32_t> out_;
};

}  // namespace web
