/*
 * Checks each embedded PSF1 font once, on first use, then serves glyph rows straight from its
 * bytes.
 */
#include "platform/vga_font.h"

#include <cstddef>
#include <stdexcept>

namespace platform {

extern const std::uint8_t kPsf8x16[];
extern const std::size_t kPsf8x16Size;
extern const std::uint8_t kPsf8x8[];
extern const std::size_t kPsf8x8Size;

VgaFont::VgaFont(std::span<const std::uint8_t> psf) {
    // PSF1: magic 36 04, mode, bytes per glyph; then the glyphs.
    if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) {
        throw std::runtime_error("embedded VGA font is not a PSF1 font");
    }
    height_ = psf[3];
    // row() does no bounds check and relies on this one: at 16 bytes per glyph, 4 + 256 * 16 =
    // 4100 bytes are needed.
    if (height_ == 0 || psf.size() < 4 + std::size_t(256) * height_) {
        throw std::runtime_error("embedded VGA font is truncated");
    }
    // Points into the caller's data, which must outlive the font.
    glyphs_ = psf.data() + 4;
}

const VgaFont& VgaFont::cell8x16() {
    static const VgaFont font({kPsf8x16, kPsf8x16Size});
    return font;
}

const VgaFont& VgaFont::cell8x8() {
    static const VgaFont font({kPsf8x8, kPsf8x8Size});
    return font;
}

}  // namespace platform
