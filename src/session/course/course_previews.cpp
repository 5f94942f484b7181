#include "session/course/course_previews.h"

#include <algorithm>

namespace session {

std::span<const std::uint32_t> CoursePreviews::at(double ms) const {
    if (count() == 0) return {};
    const std::size_t n = std::min(std::size_t(std::max(0.0, ms) / kEveryMs), count() - 1);
    return std::span<const std::uint32_t>(pixels).subspan(n * kPixels, kPixels);
}

void CoursePreviews::add(const RgbaFrame& screen) {
    // Each preview pixel is the mean of the screen pixels it covers.
    const std::size_t base = pixels.size();
    pixels.resize(base + kPixels);
    if (screen.width <= 0 || screen.height <= 0) return;
    for (int y = 0; y < kHeight; ++y) {
        const int y0 = y * screen.height / kHeight,
                  y1 = std::max(y0 + 1, (y + 1) * screen.height / kHeight);
        for (int x = 0; x < kWidth; ++x) {
            const int x0 = x * screen.width / kWidth,
                      x1 = std::max(x0 + 1, (x + 1) * screen.width / kWidth);
            std::uint32_t r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint32_t* row = screen.pixels.data() + std::size_t(sy) * screen.width;
                for (int sx = x0; sx < x1; ++sx) {
                    r += row[sx] & 255, g += row[sx] >> 8 & 255, b += row[sx] >> 16 & 255;
                }
            }
            const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
            pixels[base + std::size_t(y) * kWidth + x] =
                0xFF000000u | (b / n) << 16 | (g / n) << 8 | r / n;
        }
    }
}

}  // namespace session
