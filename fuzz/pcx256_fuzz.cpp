// The 256-colour loader on arbitrary file contents: it either rejects the file
// with the run-time error or returns a picture of exactly the reported size (a
// height of 0 included) and a palette of 6-bit components.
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
        const PcxSize s = decodePcx256({data, size}, picture);
        FUZZ_CHECK(s.height >= 0 && s.width >= 1);
        FUZZ_CHECK(s.height == picture.height && s.width == picture.width);
        FUZZ_CHECK(picture.stride == std::uint16_t(s.width));
        // A picture of no rows keeps a buffer of one byte.
        FUZZ_CHECK(picture.pixels.size() == std::max<std::size_t>(1, std::size_t(s.height) * std::size_t(s.width)));
        for (const auto& colour : DacPalette.rgb) {
            for (std::int16_t component : colour) FUZZ_CHECK(component >= 0 && component <= 63);
        }
    } catch (const platform::RuntimeError&) {
    }
    return 0;
}
