// The page's row stretch, run natively: every screen row gets the same share
// of the canvas's rows, a blended row mixes all channels of its two rows by one
// weight, and rows between edges are exact copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "web/row_stretch.h"

namespace {

struct Rgba {
    int r, g, b, a;
};
Rgba channels(std::uint32_t p) { return {int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff), int(p >> 24)}; }

// Even rows one colour, odd rows another; every channel differs between them,
// some rising and some falling, so that a channel mixed into its neighbour shows.
constexpr std::uint32_t kEven = 0xffc04000u, kOdd = 0xff0080ffu;

// Width 3: the pixels blended two at a time and the one left over.
session::RgbaFrame stripes(int height) {
    session::RgbaFrame frame{3, height, {}};
    for (int y = 0; y < height; ++y) frame.pixels.insert(frame.pixels.end(), 3, y % 2 ? kOdd : kEven);
    return frame;
}

TEST(RowStretch, EveryScreenRowGetsTheSameHeight) {
    struct Case {
        int height, rows;
    };
    // The page's canvases: 320 x 200 and 720 x 400 screens at 4:3 on desktop
    // heights and a phone's width, and a 480-row screen at a whole multiple.
    for (const Case c : {Case{200, 960}, Case{200, 876}, Case{200, 1000}, Case{400, 1080}, Case{400, 876}, Case{480, 960}}) {
        SCOPED_TRACE(std::to_string(c.height) + " rows to " + std::to_string(c.rows));
        web::RowStretch stretch;
        const session::RgbaFrame frame = stripes(c.height);
        const std::vector<std::uint32_t>& out = stretch.stretch(frame, c.rows);
        ASSERT_EQ(out.size(), std::size_t(3 * c.rows));
        std::vector<double> covered(std::size_t(c.height), 0);
        for (int y = 0; y < c.rows; ++y) {
            SCOPED_TRACE("canvas row " + std::to_string(y));
            const std::uint32_t* row = &out[std::size_t(3 * y)];
            EXPECT_EQ(row[1], row[0]);
            EXPECT_EQ(row[2], row[0]);
            // The odd colour's weight, read from the red channel (0 even, 255 odd).
            const Rgba p = channels(row[0]);
            const double odd = p.r / 255.0;
            EXPECT_EQ(p.a, 255);
            EXPECT_NEAR(p.g, 0x40 + (0x80 - 0x40) * odd, 1.0);
            EXPECT_NEAR(p.b, 0xc0 * (1 - odd), 1.0);
            const int top = int(double(y) * c.height / c.rows);
            const double bottom = double(y + 1) * c.height / c.rows;
            if (top + 1 < c.height && top + 1 < bottom) {
                const double next = top % 2 ? 1 - odd : odd;
                covered[std::size_t(top)] += 1 - next;
                covered[std::size_t(top + 1)] += next;
            } else {
                // Wholly inside one screen row: that row's pixel exactly.
                EXPECT_EQ(row[0], top % 2 ? kOdd : kEven);
                covered[std::size_t(top)] += 1;
            }
        }
        for (int r = 0; r < c.height; ++r) EXPECT_NEAR(covered[std::size_t(r)], double(c.rows) / c.height, 0.01) << "screen row " << r;
    }
}

}  // namespace
