// The makers' logo, the quote over it and the mascot that dissolves in at the
// left. All three carry one palette: the logo and the quote draw in 1..8, 10..15
// and 32..95, the colours that stay when the figure's palette replaces 96..255;
// they leave 9 and 16..31 alone, which the next two parts take for their dots
// and stars. The figure draws in 96..255 over a copy of the logo's sky, so its
// rectangle does not show.
#include <cmath>

#include "distance.h"
#include "dither.h"
#include "lettering.h"
#include "makers_emblem.h"
#include "mascot.h"
#include "mascot_palette.h"
#include "noise.h"
#include "picture.h"
#include "show_texts.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kFigureWidth = 112;

Palette dissolvePalette() {
    Palette p{};
    fillRamp(p, 1, 8,
             Gradient{{0.0f, {34, 26, 40}},
                      {0.4f, {54, 46, 52}},
                      {0.75f, {63, 60, 52}},
                      {1.0f, {63, 63, 62}}});
    p[9] = {30, 30, 60};  // what the dot orbits write there
    fillRamp(p, 10, 6, Gradient{{0.0f, {2, 1, 6}}, {1.0f, {30, 20, 46}}});
    for (int i = 16; i < 32; ++i)
        p[i] = {std::uint8_t(4 * i - 64), std::uint8_t(4 * i - 64), std::uint8_t(4 * i - 64)};
    fillRamp(p, 32, 32, makersSky());
    fillRamp(p, 64, 16, chromeMetal().sky);
    fillRamp(p, 80, 16, chromeMetal().ground);
    // The figure's ramps.
    fillRamp(p, 96, 24, makersSky());
    fillMascotRamps(p, 120);
    fillRamp(p, 120 + kMascotRampEntries, 256 - 120 - kMascotRampEntries,
             Gradient{{0.0f, {10, 3, 14}},
                      {0.35f, {30, 12, 38}},
                      {0.7f, {50, 28, 58}},
                      {1.0f, {63, 58, 63}}});
    return p;
}

// The sky behind all three: a violet nebula round the logo, stars, and the rim
// of a dark planet along the bottom.
constexpr float kPlanetX = 150, kPlanetY = 640, kPlanetR = 498;

Rgb skyAt(float x, float y) {
    float t = 0.12f + 0.18f * y / 200;
    float haze = fractalNoise(x * 0.018f, y * 0.03f, 4, 21);
    float glow = std::exp(-(std::pow((x - 220) / 110, 2.0f) + std::pow((y - 66) / 60, 2.0f)));
    t += glow * (0.25f + 0.45f * haze) + (haze - 0.5f) * 0.08f;
    float d = std::hypot(x - kPlanetX, y - kPlanetY) - kPlanetR;
    if (d < 0) {
        // The night side, with faint bands and a lit rim.
        float bands = fractalNoise(x * 0.02f, y * 0.18f, 3, 5);
        float rim = std::exp(d / 3.5f);
        t = 0.1f + 0.06f * bands + 0.75f * rim;
    } else {
        t += 0.45f * std::exp(-d / 9);  // the atmosphere's glow
    }
    return makersSky().at(std::clamp(t, 0.0f, 1.0f));
}

void paintStars(Studio& st) {
    Random rng(1995);
    for (int i = 0; i < 170; ++i) {
        float x = rng.range(0, 320), y = rng.range(0, 150), b = rng.uniform();
        if (std::hypot(x - kPlanetX, y - kPlanetY) < kPlanetR + 2) continue;
        float r = 0.35f + 0.5f * b * b;
        st.disc(x, y, r, Rgb{63, 62, 58}, 0.5f + 0.5f * b);
    }
    const Point big[] = {{24, 20}, {140, 12}, {300, 118}, {88, 96}, {181, 128}};
    for (const Point& p : big)
        paintGlint(st.canvas(), p.x * st.scale(), p.y * st.scale(), 5.0f * st.scale());
}

Canvas paintSky(int width) {
    Studio st(width, 200, 3);
    st.shadeAll(skyAt);
    paintStars(st);
    return st.finish();
}

ColourSet logoColours() {
    return ColourSet().add(1, 8).add(10, 15).add(32, 95);
}

// The makers' emblem, above their name.
constexpr float kEmblemX = 217, kEmblemY = 42;

Picture paintMakersLogo(Canvas& composed) {
    Studio st(320, 200, 3);
    st.underlay(paintSky(320));
    paintMakersEmblem(st, kEmblemX, kEmblemY, 1);
    TextStyle type{Face::SansBold, 40, 0.5f, 1.0f, 0.14f};
    const float size = std::min(1.0f, 194 / textWidth(kGroupName, type));
    type.size *= size;
    type.tracking *= size;
    const float width = textWidth(kGroupName, type), cap = capHeight(type);
    const float left = 217 - width / 2, base = 108;
    Mask shape = st.shape(textPath(kGroupName, type, left, base));
    // A soft violet light behind the letters.
    st.paint(boxBlur(grow(shape, 5.0f * st.scale()), 8 * st.scale()), makersSky().at(0.85f),
             0.5f);
    LogoStyle chrome;
    chrome.bevel = 3;
    chrome.outline = 2;
    chrome.outlineColour = {2, 1, 6};
    chrome.shadowDx = chrome.shadowDy = 3;
    chrome.shadowBlur = 2;
    chrome.bandTop = base - cap;
    chrome.bandBottom = base;
    chrome.glints = {{left + 8, base - cap + 2}, {left + width - 18, base - 3}};
    chrome.glintSize = 7;
    st.paintLogo(shape, chrome);
    // The subtitle, letter-spaced under the logo.
    TextStyle small{Face::SansBold, 11, 3.2f};
    const float sw = textWidth(kMakersTagline, small);
    Mask tagline = st.shape(textPath(kMakersTagline, small, 217 - sw / 2, base + 19));
    LogoStyle cream;
    cream.metal = goldMetal();
    cream.bevel = 0.8f;
    cream.outline = 1;
    cream.outlineColour = {2, 1, 6};
    cream.shadowOpacity = 0;
    cream.bandTop = base + 10;
    cream.bandBottom = base + 20;
    st.paintLogo(tagline, cream);
    composed = st.finish();
    IndexedImage image = quantize(composed, dissolvePalette(), logoColours());
    return {"DAZOZEZO.PCX", image, false,
            "makers' logo in 1..8, 10..15, 32..95; shown in the quote's palette"};
}

Picture paintQuote(const Canvas& logo) {
    Studio st(320, 200, 3);
    st.underlay(logo);
    // The quote stays right of the figure.
    TextStyle type{Face::SerifBoldItalic, 21};
    type.size *= std::min(1.0f, 192 / textWidth(kQuote, type));
    const float w = textWidth(kQuote, type);
    Mask words = st.shape(textPath(kQuote, type, 314 - w, 166));
    TextStyle by{Face::SerifBoldItalic, 12};
    const float wb = textWidth(kQuoteSource, by);
    words = unite(words, st.shape(textPath(kQuoteSource, by, 312 - wb, 186)));
    LogoStyle cream;
    cream.metal = {Gradient{{0.0f, {63, 63, 62}}, {1.0f, {63, 58, 50}}},
                   Gradient{{0.0f, {50, 40, 50}}, {1.0f, {62, 56, 54}}},
                   0.55f,
                   0.3f,
                   {63, 63, 63},
                   30};
    cream.bevel = 1;
    cream.outline = 1.2f;
    cream.outlineColour = {2, 1, 6};
    cream.shadowDx = cream.shadowDy = 2;
    cream.shadowBlur = 1;
    cream.shadowColour = {2, 1, 6};
    cream.shadowOpacity = 0.9f;
    cream.bandTop = 150;
    cream.bandBottom = 168;
    Mask drawn = st.paintLogo(words, cream);
    Mask opaque = st.finish(unite(drawn, shifted(drawn, 2 * st.scale(), 2 * st.scale())));
    for (float& a : opaque.a) a = a >= 0.3f ? 1.0f : 0.0f;
    IndexedImage image = quantize(st.finish(), dissolvePalette(), logoColours(), {}, &opaque);
    return {"RXQUOTE.PCX", image, false,
            "quote over the logo, 0 transparent; its palette colours the logo"};
}

Picture paintFigure() {
    const int scale = 2;
    Studio st(kFigureWidth, 200, scale);
    st.underlay(paintSky(kFigureWidth));
    MascotPose pose;
    pose.headTurn = 0.35f;
    pose.bodyTurn = 0.3f;
    MascotLook look = defaultMascotLook();
    MascotRender r = renderMascot(Mascot(pose), look, kFigureWidth * scale, 200 * scale,
                                  54.0f * scale, 60.0f * scale, 34.0f * scale, 1.0f * scale);
    r.paintOnto(st.canvas());
    IndexedImage image = quantize(st.finish(), dissolvePalette(), ColourSet().add(96, 255));
    return {"ZB3DUDE.PCX", image, false, "the mascot in 96..255 over a copy of the logo's sky"};
}

}  // namespace

std::vector<Picture> paintDissolveSet() {
    Canvas logo;
    Picture makers = paintMakersLogo(logo);
    Picture quote = paintQuote(logo);
    return {makers, quote, paintFigure()};
}

}  // namespace paint
