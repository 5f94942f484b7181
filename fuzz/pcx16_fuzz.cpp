// The 16-colour loader on arbitrary file contents: it either rejects the file
// with the run-time error or returns a picture of the reported size plus the
// spare row and column, with colours 0..15 only and the spare column 0 (the
// spare row takes data that runs past the last row).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "display/display.h"
#include "display/pcx.h"
#include "fuzz/fuzz_check.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PcxPicture picture;
    try {
        const PcxSize s = decodePcx16({data, size}, picture);
        FUZZ_CHECK(s.height >= 0 && s.width >= 1);
        FUZZ_CHECK(s.height == picture.height && s.width == picture.width);
        const std::size_t stride = std::size_t(s.width) + 1, rows = std::size_t(s.height) + 1;
        FUZZ_CHECK(picture.stride == stride);
        FUZZ_CHECK(picture.pixels.size() == rows * stride);
        // A file byte yields at most 63 plane-line bytes of 8 pixels, and a row
        // takes four plane lines: rows beyond that are only the zeroed buffer.
        const std::size_t reachable = std::min(rows, size * 63 * 8 / (4 * std::size_t(s.width)) + 2);
        for (std::size_t y = 0; y < reachable; ++y) {
            for (std::size_t x = 0; x < stride; ++x) {
                const std::uint8_t v = picture.pixels[y * stride + x];
                FUZZ_CHECK(v < 16);
                if (x == stride - 1) FUZZ_CHECK(v == 0);
            }
        }
        for (int c = 0; c < 16; ++c) {
            for (int i = 1; i <= 3; ++i) FUZZ_CHECK(DacPalette(c, i) >= 0 && DacPalette(c, i) <= 63);
        }
    } catch (const platform::RuntimeError&) {
    }
    return 0;
}
