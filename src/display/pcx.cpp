#include "display/pcx.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/errors.h"
#include "platform/machine.h"

using platform::machine;
using platform::RuntimeError;

namespace {

constexpr std::size_t kHeaderBytes = 128;

struct PcxFile {
    std::span<const std::uint8_t> bytes;

    // A little-endian signed 16-bit header field; bytes past the end count as 0.
    std::int16_t header16(std::size_t offset) const {
        const std::uint8_t lo = offset < bytes.size() ? bytes[offset] : 0;
        const std::uint8_t hi = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
        return std::int16_t(std::uint16_t(lo | hi << 8));
    }
    std::uint8_t header8(std::size_t offset) const {
        return offset < bytes.size() ? bytes[offset] : 0;
    }
};

std::vector<std::uint8_t> readPicture(std::string_view name) {
    auto bytes = machine().dos.readFile(name);
    machine().observer().onFile(name, bytes.has_value());
    if (!bytes) throw RuntimeError("cannot read " + std::string(name));
    return std::move(*bytes);
}

// A picture of no rows is allowed (its buffer keeps one byte); parts that need
// rows refuse it by its height.
void allocate(PcxPicture& picture, std::int64_t rows, std::int64_t stride) {
    if (rows < 0 || stride <= 0 || stride > 65535 ||
        std::size_t(rows * stride) > kMaxPictureBytes) {
        throw RuntimeError("picture cannot be allocated");
    }
    picture.stride = std::uint16_t(stride);
    picture.pixels.reset(std::size_t(rows * stride));
}

// Run-length decoding from offset 128: bytes above 192 repeat the next byte.
// `emit` takes a value and how many times it comes.
template <typename Emit, typename More>
void decodeRuns(const PcxFile& file, Emit&& emit, More&& more) {
    const auto& b = file.bytes;
    std::size_t pos = kHeaderBytes;
    while (pos < b.size() && more()) {
        std::uint8_t value = b[pos++];
        std::size_t count = 1;
        if (value > 192) {
            count = value - 192u;
            value = pos < b.size() ? b[pos] : 0;
            ++pos;
        }
        emit(value, count);
    }
}

}  // namespace

PcxSize loadPcx256(std::string_view name, PcxPicture& picture) {
    return decodePcx256(readPicture(name), picture);
}

PcxSize loadPcx16(std::string_view name, PcxPicture& picture) {
    return decodePcx16(readPicture(name), picture);
}

PcxSize decodePcx256(std::span<const std::uint8_t> bytes, PcxPicture& picture) {
    const PcxFile file{bytes};
    if (file.bytes.size() < 768) throw RuntimeError("picture has no palette");
    const std::int16_t height = std::int16_t(file.header16(10) + 1);
    const std::int16_t width = file.header16(66);
    allocate(picture, height, width);
    picture.width = width;
    picture.height = height;

    // Rows of BytesPerLine bytes follow each other, so the values fill the
    // buffer in order: a run is one memset, cut at the end of the last row.
    std::uint8_t* pixels = picture.pixels.data();
    const std::size_t total = std::size_t(height) * std::size_t(width);
    std::size_t filled = 0;
    decodeRuns(file, [&](std::uint8_t value, std::size_t count) {
        count = std::min(count, total - filled);
        std::memset(pixels + filled, value, count);
        filled += count;
    }, [&] { return filled < total; });

    const std::uint8_t* palette = file.bytes.data() + file.bytes.size() - 768;
    for (int c = 0; c < 256; ++c) {
        for (int i = 1; i <= 3; ++i) DacPalette(c, i) = palette[3 * c + i - 1] / 4;
    }
    return {height, width};
}

PcxSize decodePcx16(std::span<const std::uint8_t> bytes, PcxPicture& picture) {
    const PcxFile file{bytes};
    const std::int16_t height = std::int16_t(file.header16(10) + 1);
    const std::int16_t width = std::int16_t(file.header16(8) + 1);
    if (width <= 0 || height < 0) throw RuntimeError("picture cannot be allocated");
    allocate(picture, std::int64_t(height) + 1, std::int64_t(width) + 1);
    picture.width = width;
    picture.height = height;

    for (int c = 0; c < 16; ++c) {
        for (int i = 1; i <= 3; ++i) DacPalette(c, i) = file.header8(16 + 3 * c + i - 1) / 4;
    }

    static std::vector<std::uint8_t> line;
    line.assign(std::size_t(width) + 1, 0);
    int x = 0, plane = 0, y = 0;
    const std::size_t stride = picture.stride;
    // One plane-line byte: eight pixels of the current plane.
    auto planeByte = [&](std::uint8_t value) {
        if (value != 0 && x < width) {
            for (int bit = 7; bit >= 0; --bit) {
                if ((value >> bit & 1) && x < width) line[x] |= std::uint8_t(1 << plane);
                ++x;
            }
        } else {
            x += 8;
        }
        if (x >= width) {
            x = 0;
            if (++plane == 4) {
                if (y <= height) {
                    std::copy(line.begin(), line.end(), picture.pixels.data() + y * stride);
                }
                ++y;
                std::fill(line.begin(), line.end(), 0);
                plane = 0;
            }
        }
    };
    decodeRuns(
        file,
        [&](std::uint8_t value, std::size_t count) {
            for (std::size_t n = 0; n < count; ++n) planeByte(value);
        },
        [&] { return y <= height; });
    return {height, width};
}

void releasePicture(PcxPicture& picture) {
    picture.width = 1;
    picture.height = 1;
    picture.stride = 1;
    picture.pixels.reset(1);
}
