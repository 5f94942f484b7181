#pragma once
// The geometry of one pass of the diagonal mosaic over PictureA: its bands of
// anti-diagonals, each with its own block size, and their blocks in drawing
// order.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/numeric.h"
#include "display/trigonometry.h"
#include "stage/show_state.h"

namespace mosaic {

struct Wave {
    float phase, amplitude;
};

// The wave's shape with t ms left on channel 1.
inline Wave waveAt(std::int16_t t) {
    const int u = 31700 - t;
    return {float(u % 942 / 150.0),                          // one turn every 942 ms
            float(numeric::sin(u % 1884 / 300.0) * 4 + 6)};  // between 2 and 10
}

// The bands of anti-diagonals of one pass in drawing order: band(d, size) for
// the band whose blocks of `size` lie on diagonal d, until band returns false.
template <typename Band>
void forEachBand(Wave wave, Band&& band) {
    const int width = PictureA.width;
    int k = 0;
    while (k <= 2 * width) {
        // k in radians: neighbouring bands get unrelated sizes.
        const int size = numeric::roundInt(std::fabs(numeric::sin(k + double(wave.phase)) * wave.amplitude) + 1);
        const int d = k + size - 1;
        if (!band(d, size)) return;
        k = d + 1;
    }
}

// The blocks m = first..last of a band are those drawn, at (d - m size, m size):
// blocks at x >= W - 1 or y >= H are left out.
struct BandBlocks {
    int first, last;
};
inline BandBlocks bandBlocks(int d, int size) {
    const int width = PictureA.width, height = PictureA.height;
    const int first = d - width + 1 < 0 ? 0 : (d - width + 1) / size + 1;
    return {first, std::min(d / size, (height - 1) / size)};
}

// Every block of one pass in drawing order: block(x, y, size, colour) for the
// box from (x, y) to (x + size, y + size).
template <typename Block>
void forEachBlock(Wave wave, Block&& block) {
    forEachBand(wave, [&block](int d, int size) {
        const BandBlocks b = bandBlocks(d, size);
        for (int m = b.first; m <= b.last; ++m) {
            const int y = m * size, x = d - y;
            block(x, y, size, PictureA.at(x, y));
        }
        return true;
    });
}

}  // namespace mosaic
