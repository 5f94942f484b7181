#include "host/record/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

constexpr std::uint8_t kYuvBlack[3] = {16, 128, 128};

// Every mode is shown at 4:3, whatever its pixel count.
constexpr int kAspectW = 4, kAspectH = 3;

}  // namespace

PictureBox pictureBoxFor(Size output) {
    PictureBox box{0, 0, output.width, output.height};
    if (output.width * kAspectH >= output.height * kAspectW) {
        box.width = (output.height * kAspectW / kAspectH) & ~1;
    } else {
        box.height = (output.width * kAspectH / kAspectW) & ~1;
    }
    box.x = ((output.width - box.width) / 2) & ~1;
    box.y = ((output.height - box.height) / 2) & ~1;
    return box;
}

AxisTaps areaTaps(int source, int shown) {
    // In units where a source pixel is `shown` long and an output pixel `source` long.
    AxisTaps taps;
    taps.first.reserve(std::size_t(shown));
    taps.count.reserve(std::size_t(shown));
    for (std::int64_t j = 0; j < shown; ++j) {
        const std::int64_t lo = j * source, hi = lo + source;
        const std::int64_t first = lo / shown, last = (hi - 1) / shown;
        const std::size_t at = taps.weight.size();
        int sum = 0;
        for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t overlap = std::min(hi, (i + 1) * shown) - std::max(lo, i * shown);
            const int w = int((overlap * 256 + source / 2) / source);
            taps.weight.push_back(std::uint16_t(w));
            sum += w;
        }
        // Rounding may leave the weights a little off 256: the largest takes the rest.
        auto largest = std::max_element(taps.weight.begin() + std::ptrdiff_t(at), taps.weight.end());
        *largest = std::uint16_t(*largest + 256 - sum);
        taps.first.push_back(std::uint32_t(first));
        taps.count.push_back(std::uint8_t(last - first + 1));
    }
    return taps;
}

Yuv yuvFor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // BT.709 coefficients scaled to 219 (Y) and 224 (U, V) steps, in 1/1024.
    return {std::uint8_t(16 + ((187 * r + 629 * g + 63 * b + 512) >> 10)),
            std::uint8_t(128 + ((-103 * r - 347 * g + 450 * b + 512) >> 10)),
            std::uint8_t(128 + ((450 * r - 409 * g - 41 * b + 512) >> 10))};
}

FrameScaler::FrameScaler(Size output, PictureFormat format) : format_(format) {
    const PictureBox box = pictureBoxFor(output);
    const std::size_t full = std::size_t(output.width) * output.height;
    if (format == PictureFormat::Yuv420) {
        const PictureBox half{box.x / 2, box.y / 2, box.width / 2, box.height / 2};
        const int hw = output.width / 2, hh = output.height / 2;
        planes_ = {{output.width, output.height, box, 0, 0, 1},
                   {hw, hh, half, full, 1, 1},
                   {hw, hh, half, full + std::size_t(hw) * hh, 1, 1}};
    } else {
        planes_ = {{output.width, output.height, box, 0, 0, 4}};
    }
    const Plane& last = planes_.back();
    picture_.resize(last.offset + std::size_t(last.width) * last.height * last.channels, 0);
    if (format == PictureFormat::Yuv420) {
        for (std::size_t p = 0; p < 3; ++p) {
            std::memset(picture_.data() + planes_[p].offset, kYuvBlack[p],
                        std::size_t(planes_[p].width) * planes_[p].height);
        }
    }
    // The largest screen is 720 x 480 pixels across the three modes.
    constexpr std::size_t kMostPixels = 720 * 480;
    for (std::size_t p = 0; p < planes_.size(); ++p) source_[p].reserve(kMostPixels * planes_[p].channels);
    previous_.pixels.reserve(kMostPixels);
    rows_.reserve(480 * std::size_t(box.width) * planes_[0].channels);
    sums_.resize(std::size_t(box.width) * planes_[0].channels);
}

const FrameScaler::ModeTables& FrameScaler::tablesFor(int width, int height) {
    for (const ModeTables& m : modes_) {
        if (m.width == width && m.height == height) return m;
    }
    const PictureBox& full = planes_.front().box;
    const PictureBox& half = planes_.back().box;
    modes_.push_back({width, height,
                      {areaTaps(width, full.width), areaTaps(width, half.width)},
                      {areaTaps(height, full.height), areaTaps(height, half.height)}});
    rows_.reserve(std::size_t(height) * full.width * planes_[0].channels);
    return modes_.back();
}

void FrameScaler::splitPlanes(const RgbaFrame& frame) {
    const std::size_t n = frame.pixels.size();
    if (format_ == PictureFormat::Bgr0) {
        source_[0].resize(n * 4);
        std::uint8_t* bgr0 = source_[0].data();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t px = frame.pixels[i];  // R, G, B, A in memory
            bgr0[4 * i] = std::uint8_t(px >> 16);
            bgr0[4 * i + 1] = std::uint8_t(px >> 8);
            bgr0[4 * i + 2] = std::uint8_t(px);
            bgr0[4 * i + 3] = 0;
        }
        return;
    }
    for (int p = 0; p < 3; ++p) source_[p].resize(n);
    std::uint8_t* y = source_[0].data();
    std::uint8_t* u = source_[1].data();
    std::uint8_t* v = source_[2].data();
    // Screens hold few colours in long runs: convert each colour once per run.
    std::uint32_t last = ~frame.pixels[0];
    Yuv yuv{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t px = frame.pixels[i];
        if (px != last) {
            last = px;
            yuv = yuvFor(std::uint8_t(px), std::uint8_t(px >> 8), std::uint8_t(px >> 16));
        }
        y[i] = yuv.y, u[i] = yuv.u, v[i] = yuv.v;
    }
}

void FrameScaler::scalePlane(int p, const ModeTables& tables, int width, int height) {
    const Plane& plane = planes_[std::size_t(p)];
    const AxisTaps& across = tables.horizontal[plane.taps];
    const AxisTaps& down = tables.vertical[plane.taps];
    const int ch = plane.channels;
    const std::size_t row_bytes = std::size_t(plane.box.width) * ch;
    rows_.resize(std::size_t(height) * row_bytes);
    // Across: every screen row to the picture's width.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = source_[p].data() + std::size_t(y) * width * ch;
        std::uint8_t* dst = rows_.data() + std::size_t(y) * row_bytes;
        const std::uint16_t* w = across.weight.data();
        for (int x = 0; x < plane.box.width; ++x, dst += ch) {
            const std::uint8_t* s = src + std::size_t(across.first[std::size_t(x)]) * ch;
            const int count = across.count[std::size_t(x)];
            if (count == 1) {
                std::memcpy(dst, s, std::size_t(ch));
            } else {
                for (int c = 0; c < ch; ++c) {
                    unsigned sum = 128;
                    for (int t = 0; t < count; ++t) sum += unsigned(s[t * ch + c]) * w[t];
                    dst[c] = std::uint8_t(sum >> 8);
                }
            }
            w += count;
        }
    }
    // Down: every picture row from the rows it covers.
    const std::uint16_t* w = down.weight.data();
    for (int y = 0; y < plane.box.height; ++y) {
        std::uint8_t* dst = picture_.data() + plane.offset +
                            (std::size_t(plane.box.y + y) * plane.width + std::size_t(plane.box.x)) * ch;
        const std::uint8_t* s = rows_.data() + std::size_t(down.first[std::size_t(y)]) * row_bytes;
        const int count = down.count[std::size_t(y)];
        if (count == 1) {
            std::memcpy(dst, s, row_bytes);
        } else if (count == 2) {
            const unsigned w0 = w[0], w1 = w[1];
            const std::uint8_t* s1 = s + row_bytes;
            for (std::size_t x = 0; x < row_bytes; ++x) dst[x] = std::uint8_t((s[x] * w0 + s1[x] * w1 + 128) >> 8);
        } else {
            std::fill(sums_.begin(), sums_.end(), 128u);
            for (int t = 0; t < count; ++t) {
                const std::uint8_t* row = s + std::size_t(t) * row_bytes;
                for (std::size_t x = 0; x < row_bytes; ++x) sums_[x] += unsigned(row[x]) * w[t];
            }
            for (std::size_t x = 0; x < row_bytes; ++x) dst[x] = std::uint8_t(sums_[x] >> 8);
        }
        w += count;
    }
}

std::span<const std::uint8_t> FrameScaler::scale(const RgbaFrame& frame) {
    const bool same = frame.width == previous_.width && frame.height == previous_.height &&
                      std::memcmp(frame.pixels.data(), previous_.pixels.data(),
                                  frame.pixels.size() * sizeof(std::uint32_t)) == 0;
    if (same) return picture_;
    previous_.width = frame.width;
    previous_.height = frame.height;
    previous_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    const ModeTables& tables = tablesFor(frame.width, frame.height);
    splitPlanes(frame);
    for (std::size_t p = 0; p < planes_.size(); ++p) scalePlane(int(p), tables, frame.width, frame.height);
    return picture_;
}

}  // namespace host
