#pragma once
// Standard PCX version 5 files with run-length encoding: 256 colours (8 bits,
// 0x0C marker and 768-byte palette at the end) or 16 colours (four planes of
// one bit, palette in the header).
#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace paint {

// The width must be even: BytesPerLine equals the width, so no padding column
// ever reaches a reader that takes rows BytesPerLine long.
std::vector<std::uint8_t> encodePcx256(const IndexedImage& image);

// Pixels must be 0..15 and the width a multiple of 16, so every plane line is
// an even number of bytes long without padding bits. Entries 0..15 of the
// palette go to the header.
std::vector<std::uint8_t> encodePcx16(const IndexedImage& image);

}  // namespace paint
