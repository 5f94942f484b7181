#pragma once
// Turns the screen, in whichever mode it is, into one video picture of a fixed
// size: shown at 4:3 in the middle of the output (black bars where the output
// is wider or taller than 4:3), every screen pixel an even block. The result is
// the same as enlarging the screen by a whole factor with nearest-neighbour and
// then reducing it to the output size by area: the inside of each screen pixel
// keeps its exact colour, and only the one row or column of output pixels where
// two screen pixels meet is blended.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "session/frame_renderer.h"
#include "session/options.h"

namespace host {

// The largest screen of the three modes: 640 x 480 and 720 x 400 fit in it.
constexpr int kLargestScreenWidth = 720, kLargestScreenHeight = 480;

enum class PictureFormat {
    Yuv420,  // Y, U, V planes, chroma at half size; BT.709, limited range
    Bgr0,    // one plane of B, G, R, 0 bytes: the screen's colours unchanged
};

// The 4:3 area of an output, centred, with even position and size.
struct PictureBox {
    int x, y, width, height;
};
PictureBox pictureBoxFor(session::Size output);

// Which source pixels one output pixel of an axis covers, and how much of each.
struct AxisTaps {
    std::vector<std::uint32_t> first;   // per output pixel: its first source pixel
    std::vector<std::uint8_t> count;    // per output pixel: how many source pixels
    std::vector<std::uint16_t> weight;  // `count` weights per output pixel, summing to 256
    bool whole = true;                  // every output pixel inside one source pixel
    int factor = 0;                     // shown = factor x source exactly, else 0
};
// The area weights for `source` pixels shown as `shown` pixels.
AxisTaps areaTaps(int source, int shown);

// 8-bit R, G, B to BT.709 limited-range Y, U, V.
struct Yuv {
    std::uint8_t y, u, v;
};
Yuv yuvFor(std::uint8_t r, std::uint8_t g, std::uint8_t b);

class FrameScaler {
public:
    // `output` has an even width and height.
    FrameScaler(session::Size output, PictureFormat format);

    // The picture for `frame`, its planes one after the other; valid until
    // the next call. Only the screen rows that changed since the previous
    // frame are worked on again.
    std::span<const std::uint8_t> scale(const session::RgbaFrame& frame);
    std::size_t pictureBytes() const { return picture_.size(); }

private:
    struct Plane {
        int width, height;  // of the plane, in pixels
        PictureBox box;     // where the screen goes in it
        std::size_t offset;
        int taps;      // 0: full-size axis tables, 1: half-size (chroma)
        int channels;  // bytes per pixel
        std::vector<std::uint8_t> source;  // the screen in this plane's layout
        std::vector<std::uint8_t> rows;    // each screen row scaled across
    };
    struct ModeTables {
        int width, height;  // of the screen mode
        AxisTaps across[2], down[2];
    };

    const ModeTables& tablesFor(int width, int height);
    // Marks the rows that differ from the previous frame; false if none do.
    bool markChangedRows(const session::RgbaFrame& frame);
    void convertRow(const session::RgbaFrame& frame, int y);
    void scaleDown(Plane& plane, const AxisTaps& down);

    PictureFormat format_;
    std::vector<Plane> planes_;
    std::vector<ModeTables> modes_;  // one per screen size met so far
    std::vector<std::uint8_t> picture_;
    std::vector<std::uint32_t> sums_;  // a row being blended from many
    session::RgbaFrame previous_;
    std::vector<std::uint8_t> changed_;  // per screen row
    // Recently converted colours, by a hash of the colour.
    std::uint32_t cache_key_[256] = {};
    Yuv cache_value_[256] = {};
};

}  // namespace host
