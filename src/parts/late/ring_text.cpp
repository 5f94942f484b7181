#include "parts/late/ring_text.h"

#include <cmath>

#include "display/glyph_sheet.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "driver/countdown_timer.h"
#include "driver/show_driver.h"
#include "platform/errors.h"

namespace {

constexpr int kCharacterSpacing = 12;  // glyph columns a character takes on the ring
constexpr int kOuterRadius = 70;
constexpr int kFontColours = 80;
constexpr std::uint16_t kWobblePeriod = 30000;

// Where the character's glyph starts in FontPicture's pixels; all its 11 x 11
// pixels must lie inside them.
std::int64_t glyphStart(unsigned char code) {
    const std::int64_t first = glyphRow(FontPicture, code, 0).offset;
    const std::int64_t last =
        first + std::int64_t(kGlyphSize - 1) * FontPicture.stride + kGlyphSize - 1;
    if (first < 0 || last >= std::int64_t(FontPicture.pixels.size())) {
        throw platform::RuntimeError("glyph outside the font sheet");
    }
    return first;
}

}  // namespace

RingWobble ringWobble(std::uint16_t t2) {
    return {float(numeric::sin(double(float(t2 % 2500) / 399)) * 4 + 8),
            float(numeric::sin(double(float(t2 % 3000) / 478)) * 3 + 5)};
}

void drawRingText(std::string_view window, int x0, int y0, float f) {
    using numeric::roundInt;
    const std::uint8_t* sheet = FontPicture.pixels.data();
    const int stride = FontPicture.stride;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const std::uint16_t t2 = CountdownTimer::read(2);
        if (t2 == 0) CountdownTimer::set(2, kWobblePeriod);  // this character still uses 0
        const RingWobble wobble = ringWobble(t2);
        const std::uint8_t* glyph = sheet + glyphStart(static_cast<unsigned char>(window[i]));
        for (int g = 0; g < kGlyphSize; ++g) {
            const int u = kCharacterSpacing * int(i) + x0 + g;
            const int v = roundInt(y0 + numeric::sin(u / 6.0 - double(f) * wobble.a) * wobble.b);
            const float theta = float(u / 60.0 - f);
            const double c = numeric::cos(double(theta)), s = numeric::sin(double(theta));
            const std::uint8_t* column = glyph + g;
            for (int h = 0; h < kGlyphSize; ++h) {
                const int r = v - (y0 + h) + kOuterRadius;
                const int x = roundInt(x0 + 50 + r * c), y = roundInt(y0 + 50 + r * s);
                ScreenTarget.poke(std::uint32_t(y * 320 + x),
                                  std::uint8_t(column[std::size_t(h) * stride] + kFontColours));
            }
        }
    }
    ScreenTarget.chargePokes();
}
