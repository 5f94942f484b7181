#include "host/record/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

constexpr std::uint8_t kYuvBlack[3] = {16, 128, 128};

// Every mode is shown at 4:3, whatever its pixel count.
constexpr int kAspectW = 4, kAspectH = 3;

// One screen row to the picture's width, `Ch` bytes per pixel.
// `count` pixels of `Ch` bytes, each repeated `factor` times.
template <int Ch>
void repeatPixels(const std::uint8_t* src, std::uint8_t* dst, int count, int factor) {
    if (Ch == 1 && factor == 4) {
        for (int x = 0; x < count; ++x) {
            const std::uint32_t four = src[x] * 0x01010101u;
            std::memcpy(dst + 4 * x, &four, 4);
        }
    } else if (Ch == 1 && factor == 2) {
        for (int x = 0; x < count; ++x) {
            const std::uint16_t two = std::uint16_t(src[x] * 0x0101u);
            std::memcpy(dst + 2 * x, &two, 2);
        }
    } else {
        for (int x = 0; x < count; ++x) {
            for (int t = 0; t < factor; ++t) std::memcpy(dst + (x * factor + t) * Ch, src + x * Ch, Ch);
        }
    }
}

template <int Ch>
void scaleAcross(const AxisTaps& across, const std::uint8_t* src, std::uint8_t* dst, int width) {
    if (across.factor > 0) {
        repeatPixels<Ch>(src, dst, width / across.factor, across.factor);
        return;
    }
    if (across.whole) {
        for (int x = 0; x < width; ++x) std::memcpy(dst + x * Ch, src + std::size_t(across.first[std::size_t(x)]) * Ch, Ch);
        return;
    }
    const std::uint16_t* w = across.weight.data();
    for (int x = 0; x < width; ++x, dst += Ch) {
        const std::uint8_t* s = src + std::size_t(across.first[std::size_t(x)]) * Ch;
        const int count = across.count[std::size_t(x)];
        if (count == 1) {
            std::memcpy(dst, s, Ch);
        } else {
            for (int c = 0; c < Ch; ++c) {
                unsigned sum = 128;
                for (int t = 0; t < count; ++t) sum += unsigned(s[t * Ch + c]) * w[t];
                dst[c] = std::uint8_t(sum >> 8);
            }
        }
        w += count;
    }
}

}  // namespace

PictureBox pictureBoxFor(session::Size output) {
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
        taps.whole = taps.whole && first == last;
    }
    if (shown % source == 0) taps.factor = shown / source;
    return taps;
}

Yuv yuvFor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // BT.709 coefficients scaled to 219 (Y) and 224 (U, V) steps, in 1/1024.
    return {std::uint8_t(16 + ((187 * r + 629 * g + 63 * b + 512) >> 10)),
            std::uint8_t(128 + ((-103 * r - 347 * g + 450 * b + 512) >> 10)),
            std::uint8_t(128 + ((450 * r - 409 * g - 41 * b + 512) >> 10))};
}

FrameScaler::FrameScaler(session::Size output, PictureFormat format) : format_(format) {
    const PictureBox box = pictureBoxFor(output);
    const std::size_t full = std::size_t(output.width) * output.height;
    if (format == PictureFormat::Yuv420) {
        const PictureBox half{box.x / 2, box.y / 2, box.width / 2, box.height / 2};
        const int hw = output.width / 2, hh = output.height / 2;
        planes_.push_back({output.width, output.height, box, 0, 0, 1, {}, {}});
        planes_.push_back({hw, hh, half, full, 1, 1, {}, {}});
        planes_.push_back({hw, hh, half, full + std::size_t(hw) * hh, 1, 1, {}, {}});
    } else {
        planes_.push_back({output.width, output.height, box, 0, 0, 4, {}, {}});
    }
    const Plane& last = planes_.back();
    picture_.resize(last.offset + std::size_t(last.width) * last.height * last.channels, 0);
    for (std::size_t p = 0; p < planes_.size(); ++p) {
        Plane& plane = planes_[p];
        if (format == PictureFormat::Yuv420) {
            std::memset(picture_.data() + plane.offset, kYuvBlack[p], std::size_t(plane.width) * plane.height);
        }
        plane.source.reserve(std::size_t(kLargestScreenWidth) * kLargestScreenHeight * plane.channels);
        plane.rows.reserve(std::size_t(kLargestScreenHeight) * plane.box.width * plane.channels);
    }
    previous_.pixels.reserve(std::size_t(kLargestScreenWidth) * kLargestScreenHeight);
    changed_.reserve(kLargestScreenHeight);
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
    return modes_.back();
}

bool FrameScaler::markChangedRows(const session::RgbaFrame& frame) {
    const std::size_t row_bytes = std::size_t(frame.width) * sizeof(std::uint32_t);
    if (frame.width != previous_.width || frame.height != previous_.height) {
        previous_.width = frame.width;
        previous_.height = frame.height;
        previous_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
        changed_.assign(std::size_t(frame.height), 1);
        for (Plane& plane : planes_) {
            plane.source.resize(frame.pixels.size() * plane.channels);
            plane.rows.resize(std::size_t(frame.height) * plane.box.width * plane.channels);
        }
        return true;
    }
    bool any = false;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* now = frame.pixels.data() + std::size_t(y) * frame.width;
        std::uint32_t* before = previous_.pixels.data() + std::size_t(y) * frame.width;
        const bool changed = std::memcmp(now, before, row_bytes) != 0;
        if (changed) std::memcpy(before, now, row_bytes);
        changed_[std::size_t(y)] = changed;
        any = any || changed;
    }
    return any;
}

void FrameScaler::convertRow(const session::RgbaFrame& frame, int y) {
    const std::size_t first = std::size_t(y) * frame.width;
    const std::uint32_t* px = frame.pixels.data() + first;
    if (format_ == PictureFormat::Bgr0) {
        std::uint8_t* bgr0 = planes_[0].source.data() + first * 4;
        for (int x = 0; x < frame.width; ++x, bgr0 += 4) {
            const std::uint32_t c = px[x];  // R, G, B, A in memory
            bgr0[0] = std::uint8_t(c >> 16);
            bgr0[1] = std::uint8_t(c >> 8);
            bgr0[2] = std::uint8_t(c);
            bgr0[3] = 0;
        }
        return;
    }
    std::uint8_t* yp = planes_[0].source.data() + first;
    std::uint8_t* up = planes_[1].source.data() + first;
    std::uint8_t* vp = planes_[2].source.data() + first;
    std::uint32_t last = 0;  // no colour: every one has alpha 0xFF
    Yuv yuv{};
    for (int x = 0; x < frame.width; ++x) {
        const std::uint32_t c = px[x];
        if (c != last) {
            last = c;
            const std::size_t slot = (c * 2654435761u) >> 24;
            if (cache_key_[slot] != c) {
                cache_key_[slot] = c;
                cache_value_[slot] = yuvFor(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16));
            }
            yuv = cache_value_[slot];
        }
        yp[x] = yuv.y, up[x] = yuv.u, vp[x] = yuv.v;
    }
}

void FrameScaler::scaleDown(Plane& plane, const AxisTaps& down) {
    const int ch = plane.channels;
    const std::size_t row_bytes = std::size_t(plane.box.width) * ch;
    const std::uint16_t* w = down.weight.data();
    for (int y = 0; y < plane.box.height; ++y) {
        const std::size_t first = down.first[std::size_t(y)];
        const int count = down.count[std::size_t(y)];
        const auto changed = changed_.begin() + std::ptrdiff_t(first);
        if (std::find(changed, changed + count, 1) == changed + count) {
            w += count;
            continue;  // made of rows that are as they were
        }
        std::uint8_t* dst = picture_.data() + plane.offset +
                            (std::size_t(plane.box.y + y) * plane.width + std::size_t(plane.box.x)) * ch;
        const std::uint8_t* s = plane.rows.data() + first * row_bytes;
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

std::span<const std::uint8_t> FrameScaler::scale(const session::RgbaFrame& frame) {
    if (!markChangedRows(frame)) return picture_;
    const ModeTables& tables = tablesFor(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        if (changed_[std::size_t(y)]) convertRow(frame, y);
    }
    for (Plane& plane : planes_) {
        const AxisTaps& across = tables.across[plane.taps];
        const std::size_t src_bytes = std::size_t(frame.width) * plane.channels;
        const std::size_t row_bytes = std::size_t(plane.box.width) * plane.channels;
        for (int y = 0; y < frame.height; ++y) {
            if (!changed_[std::size_t(y)]) continue;
            const std::uint8_t* src = plane.source.data() + std::size_t(y) * src_bytes;
            std::uint8_t* dst = plane.rows.data() + std::size_t(y) * row_bytes;
            if (plane.channels == 1) scaleAcross<1>(across, src, dst, plane.box.width);
            else scaleAcross<4>(across, src, dst, plane.box.width);
        }
        scaleDown(plane, tables.down[plane.taps]);
    }
    return picture_;
}

}  // namespace host
