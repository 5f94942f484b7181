#include "web/row_stretch.h"

#include <algorithm>
#include <cmath>

namespace web {

const std::vector<std::uint32_t>& RowStretch::stretch(const session::RgbaFrame& frame, int rows) {
    const int width = frame.width, height = frame.height;
    if (rows <= 0 || width <= 0 || height <= 0) {
        out_.clear();
        return out_;
    }
    if (plan_from_ != height || int(plan_.size()) != rows) {
        // Canvas row y covers screen rows y * height / rows to (y + 1) * height / rows.
        plan_from_ = height;
        plan_.resize(std::size_t(rows));
        for (int y = 0; y < rows; ++y) {
            const double top = double(y) * height / rows, bottom = double(y + 1) * height / rows;
            const int row = int(top), edge = row + 1;
            const bool across = edge < bottom && edge < height;
            plan_[std::size_t(y)] = {std::uint16_t(row),
                                     std::uint16_t(across ? std::lround(256 * (bottom - edge) / (bottom - top)) : 0)};
        }
    }
    out_.resize(std::size_t(width) * std::size_t(rows));
    const std::uint32_t* screen = frame.pixels.data();
    std::uint32_t* to = out_.data();
    for (const Row& r : plan_) {
        const std::uint32_t* p = screen + std::size_t(r.screen_row) * std::size_t(width);
        if (r.next_share == 0) {
            std::copy(p, p + width, to);
        } else {
            // Two channels of each pixel at a time, in the even and the odd bytes.
            const std::uint32_t share = r.next_share, keep = 256 - share;
            const std::uint32_t* q = p + width;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t even = (((p[x] & 0xff00ffu) * keep + (q[x] & 0xff00ffu) * share + 0x800080u) >> 8) & 0xff00ffu;
                const std::uint32_t odd = ((((p[x] >> 8) & 0xff00ffu) * keep + ((q[x] >> 8) & 0xff00ffu) * share + 0x800080u)) & 0xff00ff00u;
                to[x] = even | odd;
            }
        }
        to += width;
    }
    return out_;
}

}  // namespace web
