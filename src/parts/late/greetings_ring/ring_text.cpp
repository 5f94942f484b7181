#include "parts/late/greetings_ring/ring_text.h"

#include <array>
#include <cmath>

#include "display/glyph_sheet.h"
#include "display/numeric.h"
#include "display/page.h"
#include "display/trigonometry.h"
#include "platform/errors.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"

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

// The turn f takes few values (a ring frame lasts some 9 ms of channel 1's
// 100), so the cosine and sine of each spoke's angle u / 60 - f are kept per
// turn for the spokes of a 30-character window.
class SpokeAngles {
public:
    static constexpr int kSpokes = 30 * kCharacterSpacing;
    struct Turn {
        float f = 0;
        int x0 = 0;
        std::array<double, kSpokes> cos{}, sin{};
    };

    const Turn& at(float f, int x0) {
        for (int i = 0; i < used_; ++i) {
            if (turns_[std::size_t(i)].f == f && turns_[std::size_t(i)].x0 == x0) return turns_[std::size_t(i)];
        }
        Turn& t = turns_[std::size_t(used_ < kTurns ? used_++ : next_++ % kTurns)];
        t.f = f;
        t.x0 = x0;
        for (int k = 0; k < kSpokes; ++k) {
            const numeric::SinCos angle = numeric::sinCos(double(float((x0 + k) / 60.0 - f)));
            t.cos[std::size_t(k)] = angle.cos;
            t.sin[std::size_t(k)] = angle.sin;
        }
        return t;
    }

private:
    static constexpr int kTurns = 32;
    std::array<Turn, kTurns> turns_;
    int used_ = 0, next_ = 0;
};
SpokeAngles spoke_angles;

}  // namespace

RingWobble ringWobble(std::uint16_t t2) {
    return {float(numeric::sin((t2 % 2500) / 399.0) * 4 + 8),
            float(numeric::sin((t2 % 3000) / 478.0) * 3 + 5)};
}

bool ringOnPage(int x0, int y0) {
    constexpr int kFarthest = kOuterRadius + 8;  // the wobble's amplitude is at most 8
    const int cx = x0 + 50, cy = y0 + 50;
    return cx - kFarthest >= 0 && cx + kFarthest < 320 && cy - kFarthest >= 0 &&
           cy + kFarthest < 200;
}

void drawRingText(std::string_view window, int x0, int y0, float f) {
    using numeric::nearestWhole;
    using numeric::roundInt;
    const std::uint8_t* sheet = FontPicture.pixels.data();
    const int stride = FontPicture.stride;
    // Null in a frame that is not drawn: the glyphs are checked and their
    // pixels counted, and nothing more computed.
    std::uint8_t* const target = ScreenTarget.pixelsToWrite();
    auto fits = [](double v) {
        const double w = nearestWhole(v);
        return w >= -32768.0 && w <= 32767.0;
    };
    // Channel 2 mostly reads the same for all characters of a frame.
    std::uint16_t wobble_t2 = 0;
    RingWobble wobble = ringWobble(wobble_t2);
    const SpokeAngles::Turn* turn = target ? &spoke_angles.at(f, x0) : nullptr;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const std::uint16_t t2 = CountdownTimer::read(2);
        if (t2 == 0) CountdownTimer::set(2, kWobblePeriod);  // this character still uses 0
        const std::uint8_t* glyph = sheet + glyphStart(static_cast<unsigned char>(window[i]));
        ScreenTarget.countPokes(kGlyphSize * kGlyphSize);
        if (!target) continue;
        if (t2 != wobble_t2) wobble = ringWobble(wobble_t2 = t2);
        for (int g = 0; g < kGlyphSize; ++g) {
            const int u = kCharacterSpacing * int(i) + x0 + g;
            const int v = roundInt(y0 + numeric::sin(u / 6.0 - double(f) * wobble.a) * wobble.b);
            const int k = u - x0;
            const numeric::SinCos spoke =
                k < SpokeAngles::kSpokes
                    ? numeric::SinCos{turn->sin[std::size_t(k)], turn->cos[std::size_t(k)]}
                    : numeric::sinCos(double(float(u / 60.0 - f)));
            const double c = spoke.cos, s = spoke.sin;
            const std::uint8_t* column = glyph + g;
            const double cx = x0 + 50, cy = y0 + 50;
            const int outer = v - y0 + kOuterRadius, inner = outer - (kGlyphSize - 1);
            if (fits(cx + outer * c) && fits(cx + inner * c) && fits(cy + outer * s) && fits(cy + inner * s)) {
                // The spoke's ends are integers, so every point between is: no
                // check per pixel.
                for (int h = 0; h < kGlyphSize; ++h) {
                    const int r = outer - h;
                    const int x = int(numeric::nearestWholeBelow2To52(cx + r * c));
                    const int y = int(numeric::nearestWholeBelow2To52(cy + r * s));
                    target[std::uint32_t(y * 320 + x) & 0xFFFF] =
                        std::uint8_t(column[std::size_t(h) * stride] + kFontColours);
                }
                continue;
            }
            for (int h = 0; h < kGlyphSize; ++h) {
                const int r = v - (y0 + h) + kOuterRadius;
                const int x = roundInt(x0 + 50 + r * c), y = roundInt(y0 + 50 + r * s);
                target[std::uint32_t(y * 320 + x) & 0xFFFF] =
                    std::uint8_t(column[std::size_t(h) * stride] + kFontColours);
            }
        }
    }
    ScreenTarget.chargePokes();
}
