#include "web/row_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace web {
namespace {

// `to` = `p` and `q` blended, `share` of 256 of each pixel from `q`: four
// channels at a time, each in a 16-bit lane (255 * 256 + 128 stays within it).
void blendRow(const std::uint32_t* p, const std::uint32_t* q, std::uint32_t* to, int width, std::uint32_t share) {
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffull, kHalf = 0x0080008000800080ull;
    const std::uint64_t keep = 256 - share;
    const auto mix = [&](std::uint64_t a, std::uint64_t b) {
        const std::uint64_t even = (((a & kLanes) * keep + (b & kLanes) * share + kHalf) >> 8) & kLanes;
        const std::uint64_t odd = (((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * share + kHalf) & ~kLanes;
        return even | odd;
    };
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        std::uint64_t a, b;
        std::memcpy(&a, p + x, sizeof a);
        std::memcpy(&b, q + x, sizeof b);
        const std::uint64_t c = mix(a, b);
        std::memcpy(to + x, &c, sizeof c);
    }
    if (x < width) to[x] = std::uint32_t(mix(p[x], q[x]));
}

}  // namespace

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
            blendRow(p, p + width, to, width, r.next_share);
        }
        to += width;
    }
    return out_;
}

}  // namespace web
