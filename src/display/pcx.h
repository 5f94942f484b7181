#pragma once
// PCX picture loaders: 256-colour (8 bits, palette at the end of the file) and
// 16-colour (four bit planes, palette in the header).
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/memory_block.h"

// A decoded picture: pixel (x, y) at y * stride + x of `pixels`. Empty is 1 x 1.
struct PcxPicture {
    std::int16_t width = 1;
    std::int16_t height = 1;
    std::uint16_t stride = 1;
    platform::MemoryBlock pixels{1};

    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * stride + x]; }
    platform::Location row(int y) { return {&pixels, std::int64_t(y) * stride}; }
};

struct PcxSize {
    std::int16_t height;
    std::int16_t width;
};

// Both loaders find `name` on the machine's asset search path, replace the
// picture and overwrite DacPalette entries (0..255 resp. 0..15). Unreadable or
// unusable files are run-time errors.
PcxSize loadPcx256(std::string_view name, PcxPicture& picture);
PcxSize loadPcx16(std::string_view name, PcxPicture& picture);

// The loaders' decoding of a whole file's bytes, with the same results and
// errors; the loaders add only the file lookup.
PcxSize decodePcx256(std::span<const std::uint8_t> file, PcxPicture& picture);
PcxSize decodePcx16(std::span<const std::uint8_t> file, PcxPicture& picture);

// Back to the empty 1 x 1 picture.
void releasePicture(PcxPicture& picture);

// Largest decoded pixel buffer a loader accepts; hostile headers beyond it are
// run-time errors instead of huge allocations.
inline constexpr std::size_t kMaxPictureBytes = 16u << 20;
