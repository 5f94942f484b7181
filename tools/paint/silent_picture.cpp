// The silent screen's picture: a chrome loudspeaker struck out by a red sign,
// under the word NOSOUND. The message runs over rows 170..180 on the glyph
// sheet's white, so those rows are a white band between two chrome rails and
// the picture's own rows slide out with the text without a seam. Colours
// 16..255; 0..15 stay the display's defaults, which the file keeps.
#include <cmath>

#include "dither.h"
#include "lettering.h"
#include "picture.h"
#include "platform/vga_default_palette.h"
#include "studio.h"

namespace paint {
namespace {

// The bottom is exclusive: 170 to 181 covers the eleven rows 170..180.
constexpr float kBandTop = 170, kBandBottom = 181;
constexpr float kSpeakerX = 160, kSpeakerY = 110, kSpeakerR = 47;
// The last entry of the ramp that silentPalette starts at 144, its full white end.
constexpr int kWhite = 159;

// The ramps lie end to end from 16 to 255, with components in 0..63. The painters below pick
// entries by index (16, 17, 47, 81, 112, 141 and kWhite), so moving or resizing a ramp means
// changing those too.
Palette silentPalette() {
    Palette p{};
    for (int i = 0; i < 16; ++i) {
        const auto& c = platform::kDefaultPalette256[std::size_t(i)];
        p[i] = {c[0], c[1], c[2]};
    }
    fillRamp(p, 16, 32,
             Gradient{{0.0f, {0, 1, 4}},
                      {0.3f, {2, 6, 16}},
                      {0.6f, {6, 14, 30}},
                      {0.85f, {14, 26, 44}},
                      {1.0f, {26, 40, 56}}});
    // The same gradients that the dust cap's reflection reads, so its chrome tones have near
    // matches when the picture is quantized.
    fillRamp(p, 48, 16, chromeMetal().sky);
    fillRamp(p, 64, 16, chromeMetal().ground);
    fillRamp(p, 80, 32,
             Gradient{{0.0f, {10, 0, 1}},
                      {0.35f, {36, 2, 4}},
                      {0.65f, {58, 10, 8}},
                      {0.85f, {63, 36, 26}},
                      {1.0f, {63, 58, 52}}});
    fillRamp(p, 112, 32,
             Gradient{{0.0f, {1, 1, 3}},
                      {0.3f, {6, 7, 12}},
                      {0.6f, {16, 18, 26}},
                      {0.85f, {32, 34, 44}},
                      {1.0f, {54, 56, 60}}});
    fillRamp(p, 144, 16, Gradient{{0.0f, {30, 32, 38}}, {1.0f, {63, 63, 63}}});
    fillRamp(
        p, 160, 32,
        Gradient{
            {0.0f, {0, 6, 10}}, {0.4f, {0, 24, 34}}, {0.75f, {10, 46, 56}}, {1.0f, {44, 63, 63}}});
    fillRamp(p, 192, 32,
             Gradient{{0.0f, {8, 3, 0}},
                      {0.2f, {28, 12, 2}},
                      {0.45f, {50, 30, 5}},
                      {0.65f, {60, 44, 12}},
                      {0.85f, {63, 58, 30}},
                      {1.0f, {63, 63, 54}}});
    fillRamp(p, 224, 32, Gradient{{0.0f, {4, 2, 10}}, {0.5f, {20, 12, 34}}, {1.0f, {44, 34, 56}}});
    return p;
}

Rgb background(const Palette& pal, float x, float y) {
    // Rings of sound that fade out towards the edges: the silence.
    float d = std::hypot(x - kSpeakerX, (y - kSpeakerY) * 1.1f);
    // One ring about every 15 pixels, as 2 pi / 0.42 is 14.96.
    float rings = 0.5f + 0.5f * std::cos(d * 0.42f);
    // Full strength up to the speaker's radius, then a bell-shaped fall: 70 pixels further out
    // about 0.37 is left.
    float fade = std::exp(-std::pow(std::max(0.0f, d - kSpeakerR) / 70, 2.0f));
    float t = 0.25f + 0.3f * fade + 0.18f * rings * fade;
    // t runs from 0.25 far out to 0.73 on a ring's crest beside the speaker, so the mix stays
    // within about 0.19..0.55 and the backdrop never reaches the ramp's bright end.
    return mix(pal[16].toRgb(), pal[47].toRgb(), std::clamp(t, 0.0f, 1.0f) * 0.75f);
}

// Painted from back to front: the cone, the cap on its middle, then the rim. The cone's radius is
// 41 and the rim's inner edge is at 40, so the one-pixel overlap hides the cone's edge.
void paintSpeaker(Studio& st, const Palette& pal) {
    // The cone: rings of pressed paper catching the light, darker towards the middle.
    Mask cone = st.shape(circlePath(kSpeakerX, kSpeakerY, kSpeakerR - 6));
    st.paint(cone, [&](float x, float y) {
        float dx = x - kSpeakerX, dy = y - kSpeakerY, r = std::hypot(dx, dy) / (kSpeakerR - 6);
        float slope = 0.55f;  // the cone's normal leans towards its centre
        // The lower limit prevents a division by zero at the exact centre. With nz below, the
        // normal has unit length: 0.55 sideways and about 0.835 towards the viewer.
        float nx = -dx / std::max(1e-3f, std::hypot(dx, dy)) * slope,
              ny = -dy / std::max(1e-3f, std::hypot(dx, dy)) * slope;
        float nz = std::sqrt(1 - slope * slope);
        // Swings between 0.6 and 1, with a little over six ridges along the full radius, since 40
        // / (2 pi) is 6.4.
        float ridge = 0.8f + 0.2f * std::cos(r * 40);
        float light = (0.25f + 0.9f * diffuse(nx, ny, nz)) * ridge * (0.55f + 0.45f * r);
        return mix(pal[112].toRgb(), pal[141].toRgb(), std::clamp(light, 0.0f, 1.0f));
    });
    // The dust cap.
    Mask cap = st.shape(circlePath(kSpeakerX, kSpeakerY, 12));
    st.paint(cap, [&](float x, float y) {
        float nx, ny, nz;
        sphereNormal(x, y, kSpeakerX, kSpeakerY, 12, nx, ny, nz);
        return reflect(chromeMetal(), nx, ny, nz, 0.5f);
    });
    LogoStyle rim;
    rim.bevel = 4;
    rim.outline = 1.5f;
    rim.outlineColour = pal[17].toRgb();
    rim.shadowDx = rim.shadowDy = 3;
    rim.shadowBlur = 3;
    rim.bandTop = kSpeakerY - kSpeakerR;
    rim.bandBottom = kSpeakerY + kSpeakerR;
    rim.glints = {{kSpeakerX - 28, kSpeakerY - 36}};
    rim.glintSize = 8;
    st.paintLogo(st.shape(ringPath(kSpeakerX, kSpeakerY, kSpeakerR, kSpeakerR - 7)), rim);
}

// Ring and bar go into one path and so one mask, which lets paintLogo style them as a single
// piece. The ring spans radii 45..53 and covers the outer edge of the speaker's rim at 47, so this
// has to run after paintSpeaker.
void paintNoSign(Studio& st, const Palette& pal) {
    const float r = kSpeakerR + 6;
    Path sign = ringPath(kSpeakerX, kSpeakerY, r, r - 8);
    // 45 degrees in radians. The bar's ends lie 48 from the centre, inside the ring's width, so
    // they merge with it: it runs from about (126, 76) at the upper left to (194, 144) at the
    // lower right.
    const float a = 0.785398f;
    sign.append(strokePath({kSpeakerX - std::cos(a) * (r - 5), kSpeakerY - std::sin(a) * (r - 5)},
                           {kSpeakerX + std::cos(a) * (r - 5), kSpeakerY + std::sin(a) * (r - 5)},
                           8));
    LogoStyle red;
    red.metal = {Gradient{{0.0f, {40, 2, 4}}, {0.6f, {60, 12, 10}}, {1.0f, {63, 40, 30}}},
                 Gradient{{0.0f, {24, 0, 2}}, {0.5f, {48, 6, 6}}, {1.0f, {62, 20, 14}}},
                 0.5f,
                 0.6f,
                 {63, 58, 52},
                 20};
    red.bevel = 3;
    red.outline = 1.5f;
    red.outlineColour = pal[81].toRgb();
    red.shadowDx = red.shadowDy = 3;
    red.shadowBlur = 2;
    red.bandTop = kSpeakerY - r;
    red.bandBottom = kSpeakerY + r;
    st.paintLogo(st.shape(sign), red);
}

void paintBand(Studio& st, const Palette& pal) {
    // This flat colour is itself a palette entry in the range given to quantize, so it has an
    // exact match there.
    st.paint(st.shape(rectPath(0, kBandTop, 320, kBandBottom)), pal[kWhite].toRgb());
    const Gradient rail{
        {0.0f, {20, 22, 30}}, {0.3f, {60, 62, 63}}, {0.6f, {30, 34, 46}}, {1.0f, {8, 8, 14}}};
    // Each rail is four rows high and lies outside the band, at 166..169 and 181..184, leaving the
    // message rows untouched. Subtracting its own top makes the gradient run from 0 to 1 in both.
    for (float top : {kBandTop - 4, kBandBottom}) {
        st.paint(st.shape(rectPath(0, top, 320, top + 4)),
                 [&](float, float y) { return rail.at((y - top) / 4); });
    }
}

}  // namespace

// Each layer covers the ones before it. The sign reaches down to row 163 and its shadow is offset
// by 3 more, so the band comes later and covers whatever falls on its rows. Title and caption are
// measured first, then centred on x = 160 by starting half their width to the left.
Picture paintSilentPicture() {
    const Palette pal = silentPalette();
    Studio st(320, 200, 3);
    st.shadeAll([&](float x, float y) { return background(pal, x, y); });
    paintSpeaker(st, pal);
    paintNoSign(st, pal);
    TextStyle title{Face::SansBold, 40, 1, 1.08f, 0.12f};
    const float w = textWidth("NOSOUND", title);
    LogoStyle chrome;
    chrome.bevel = 3;
    chrome.outline = 2;
    chrome.outlineColour = pal[16].toRgb();
    chrome.shadowDx = chrome.shadowDy = 3;
    chrome.shadowBlur = 2;
    chrome.bandTop = 8;
    // The baseline is one cap height below row 8, so the capitals start at row 8 and the metal's
    // band matches their height.
    chrome.bandBottom = 8 + capHeight(title);
    chrome.glints = {{160 - w / 2 + 8, 10}, {160 + w / 2 - 14, 36}};
    chrome.glintSize = 7;
    st.paintLogo(st.shape(textPath("NOSOUND", title, 160 - w / 2, 8 + capHeight(title))), chrome);
    paintBand(st, pal);
    TextStyle caption{Face::SerifBoldItalic, 12};
    const float cw = textWidth("silence is golden", caption);
    LogoStyle gold;
    gold.metal = goldMetal();
    gold.bevel = 0.8f;
    gold.outline = 1;
    gold.outlineColour = pal[16].toRgb();
    gold.shadowOpacity = 0;
    // The caption's band starts at 187, just below the lower rail, which ends at 185; its baseline
    // is 196.
    gold.bandTop = 187;
    gold.bandBottom = 196;
    st.paintLogo(st.shape(textPath("silence is golden", caption, 160 - cw / 2, 196)), gold);
    // The 960 x 600 canvas is reduced to 320 x 200 before colours are matched, so smoothed edges
    // get palette entries too. Entries 0..15 are left out of the set, so no pixel uses the
    // display's default colours.
    IndexedImage image = quantize(st.finish(), pal, ColourSet().add(16, 255));
    return {"NOSOUND.PCX", image, false,
            "silent screen in 16..255; a white band at rows 170..180 for the message"};
}

}  // namespace paint
