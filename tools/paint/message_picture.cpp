// The message screen's picture, shown from (100, 10) on white: the mascot
// peeking over a wall along the bottom, his quiff from screen row 156 on, and
// beside him a small pale seal with the group's mark, both below the ninth
// message line (rows 144..154), so that no message runs across them.
// Colours 1..239 (1 is the screen's white); 240..255 mirror what the part
// writes there for the inverted glyph colours.
#include <algorithm>
#include <cmath>

#include "dither.h"
#include "font_palette.h"
#include "lettering.h"
#include "mascot.h"
#include "mascot_palette.h"
#include "picture.h"
#include "show_texts.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kWhite = 1;
constexpr int kPaleFirst = 2, kPaleCount = 40;
constexpr int kWallFirst = 42, kWallCount = 32;
constexpr int kMascotFirst = 100;
// The seal sits on the wall, left of the mascot: picture rows 150..182.
constexpr float kSealX = 56, kSealY = 166, kSealR = 16;
constexpr float kSealScale = kSealR / 66;  // to the seal's first drawing, 66 pixels across the radius
constexpr float kWallTop = 183;

// The ramps lie end to end: pale 2..41, wall 42..73, a darker violet 74..99, mascot 100..178, and
// the rest up to 239. Moving one of them means moving its neighbours, since 74 and 26 are written
// out as numbers.
Palette messagePalette() {
    Palette p{};
    p[0] = p[kWhite] = {63, 63, 63};
    fillRamp(p, kPaleFirst, kPaleCount,
             Gradient{{0.0f, {63, 63, 63}}, {0.5f, {54, 54, 62}}, {1.0f, {36, 36, 54}}});
    fillRamp(p, kWallFirst, kWallCount,
             Gradient{{0.0f, {10, 8, 22}},
                      {0.3f, {28, 24, 44}},
                      {0.65f, {46, 44, 58}},
                      {1.0f, {63, 63, 63}}});
    fillRamp(p, 74, 26, Gradient{{0.0f, {16, 12, 32}}, {1.0f, {50, 48, 60}}});
    fillMascotRamps(p, kMascotFirst);
    // Takes what the mascot leaves below 240: 240 - 100 - 79 = 61 entries, 179..239.
    fillRamp(p, kMascotFirst + kMascotRampEntries, 240 - kMascotFirst - kMascotRampEntries,
             Gradient{{0.0f, {40, 40, 56}}, {1.0f, {63, 63, 63}}});
    const Palette font = fontPalette();
    p[240] = p[255] = {63, 63, 63};
    // Red and blue are inverted in full but only a third of the green is taken off: a font colour
    // of (63, 63, 63) becomes (0, 42, 0).
    for (int k = 1; k <= 14; ++k)
        p[240 + k] = {std::uint8_t(63 - font[k].r),
                      std::uint8_t(std::nearbyint(63 - font[k].g / 3.0)),
                      std::uint8_t(63 - font[k].b)};
    return p;
}

void paintSeal(Studio& st, const Palette& pal) {
    const Rgb light = pal[kPaleFirst + 8].toRgb(), mid = pal[kPaleFirst + 20].toRgb();
    Mask disc = st.shape(circlePath(kSealX, kSealY, kSealR));
    st.paint(disc, [&](float x, float y) {
        float d = std::hypot(x - kSealX, y - kSealY) / kSealR;
        float rings = 0.5f + 0.5f * std::cos(d * 38 * kSealScale);
        return mix(pal[kWhite].toRgb(), light, 0.12f + 0.2f * rings * d);
    });
    const float k = kSealScale;
    st.paint(st.shape(ringPath(kSealX, kSealY, kSealR, kSealR - 3 * k)), mid);
    st.paint(st.shape(ringPath(kSealX, kSealY, kSealR - 7 * k, kSealR - 8 * k)), mid);
    TextStyle type{Face::SansBold, 56 * k, std::max(0.5f, k), 1.1f, 0.14f};
    const float w = textWidth(kCrewName, type), cap = capHeight(type);
    Mask mark = st.shape(textPath(kCrewName, type, kSealX - w / 2, kSealY + cap / 2));
    LogoStyle pale;
    pale.metal = {Gradient{{0.0f, {54, 54, 62}}, {1.0f, {63, 63, 63}}},
                  Gradient{{0.0f, {50, 50, 60}}, {1.0f, {60, 60, 63}}},
                  0.5f,
                  0.5f,
                  {63, 63, 63},
                  20};
    pale.bevel = 3 * k;
    pale.outline = std::max(0.6f, 1.2f * k);
    pale.outlineColour = pal[kPaleFirst + 22].toRgb();
    pale.shadowDx = pale.shadowDy = std::max(1.0f, 3 * k);
    pale.shadowBlur = std::max(1, int(std::lround(2 * k)));
    pale.shadowColour = pal[kPaleFirst + 12].toRgb();
    pale.shadowOpacity = 0.6f;
    pale.bandTop = kSealY - cap / 2;
    pale.bandBottom = kSealY + cap / 2;
    st.paintLogo(mark, pale);
}

void paintPeeker(Studio& st) {
    MascotPose pose;
    pose.body = false;
    pose.peeking = true;
    pose.headTurn = -0.25f;
    pose.gaze = {-0.35f, 0.2f, 1};
    const int s = st.scale();
    const float headY = 172, unit = 15;
    // In units of the mascot, measured upwards from the head position: (172 - 183) / 15 is about
    // -0.73, so the wall's top is 11 pixels below it.
    pose.wallTop = (headY - kWallTop) / unit;
    // The renderer works in the studio's enlarged pixels, so sizes and positions are multiplied by
    // the scale, 3 here; 150 becomes 450.
    MascotRender r = renderMascot(Mascot(pose), defaultMascotLook(), st.width() * s,
                                  st.height() * s, 150.0f * s, headY * s, unit * s, 1.0f * s);
    r.paintOnto(st.canvas());
}

}  // namespace

Picture paintMessagePicture() {
    const Palette pal = messagePalette();
    Studio st(320, 200, 3);
    st.shadeAll([&](float, float) { return pal[kWhite].toRgb(); });
    // The seal goes first so that the mascot covers it where they meet.
    paintSeal(st, pal);
    paintPeeker(st);
    // Entry 0 is the same white as 1 and 240..255 belong to the glyphs, so neither may be chosen
    // for a pixel.
    IndexedImage image = quantize(st.finish(), pal, ColourSet().add(1, 239));
    return {"ZB3CIRC2.PCX", image, false,
            "message screen picture from (100, 10) on white; 1..239, 1 the white"};
}

}  // namespace paint
