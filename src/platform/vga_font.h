#pragma once
// The VGA ROM character set, taken from the console fonts embedded at build time.
#include <cstdint>
#include <span>

namespace platform {

class VgaFont {
public:
    // The 8 x 16 shapes (640 x 480 and text mode) and the 8 x 8 shapes (320 x 200).
    static const VgaFont& cell8x16();
    static const VgaFont& cell8x8();

    int height() const { return height_; }
    // Row bits of one character, most significant bit leftmost.
    std::uint8_t row(std::uint8_t ch, int y) const { return glyphs_[ch * height_ + y]; }

    // Parses a PSF1 font; throws std::runtime_error when it is not one.
    VgaFont(std::span<const std::uint8_t> psf);

private:
    const std::uint8_t* glyphs_;
    int height_;
};

}  // namespace platform
