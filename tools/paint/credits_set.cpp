// The credits panel, the OLDSKOOL overlay and the strip of the checkerboards.
// The three share one palette, so that the credits screen keeps its colours
// while the checkerboard part loads its pictures over it: entries 1..15 are the
// glyph sheet's (7, 8 and 15 colour the checkerboard layers), 91 is the panel
// wipe and cover colour in all three, and 199 is the strip's own colour.
#include <cmath>

#include "distance.h"
#include "dither.h"
#include "font_palette.h"
#include "lettering.h"
#include "noise.h"
#include "picture.h"
#include "show_texts.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kWipe = 91;
constexpr int kStrip = 199;
// Ramps: chrome 16..63 (sky 16..39, ground 40..63), indigo metal 64..111,
// gold 112..143, pink neon 144..175, cyan neon 176..191, violet 192..207,
// copper 208..223, steel grey 224..255.
constexpr int kIndigoFirst = 64, kIndigoCount = 48;
constexpr int kVioletFirst = 192, kVioletCount = 16;

Palette middlePalette() {
    Palette p = fontPalette();
    // The ramps join end to end from 16 up to 255, each start being the previous start plus its
    // count. Changing one length means moving its neighbours, or entries are overwritten or left
    // unfilled.
    fillRamp(p, 16, 24, chromeMetal().sky);
    fillRamp(p, 40, 24, chromeMetal().ground);
    // Entry 91 sits at 27/47 of the indigo ramp: the panel's plate.
    fillRamp(p, kIndigoFirst, kIndigoCount,
             Gradient{{0.0f, {1, 1, 4}},
                      {0.25f, {8, 6, 20}},
                      {0.45f, {16, 14, 34}},
                      {27.0f / 47, {24, 21, 44}},
                      {0.8f, {40, 38, 58}},
                      {1.0f, {58, 58, 63}}});
    fillRamp(p, 112, 32,
             Gradient{{0.0f, {8, 3, 0}},
                      {0.2f, {28, 12, 2}},
                      {0.45f, {50, 30, 5}},
                      {0.65f, {60, 44, 12}},
                      {0.85f, {63, 58, 30}},
                      {1.0f, {63, 63, 54}}});
    fillRamp(p, 144, 32,
             Gradient{{0.0f, {10, 0, 8}},
                      {0.3f, {36, 4, 28}},
                      {0.6f, {63, 18, 46}},
                      {0.85f, {63, 44, 58}},
                      {1.0f, {63, 62, 63}}});
    fillRamp(
        p, 176, 16,
        Gradient{
            {0.0f, {0, 6, 10}}, {0.4f, {0, 34, 44}}, {0.75f, {20, 60, 63}}, {1.0f, {56, 63, 63}}});
    // The stop at 7/15 is there for the strip's colour: 199 is 7 steps into a ramp of 16 entries,
    // which has 15 steps. Moving the ramp or the stop changes the strip's base.
    fillRamp(p, kVioletFirst, kVioletCount,
             Gradient{{0.0f, {3, 0, 6}},
                      {0.25f, {13, 4, 21}},
                      {7.0f / 15, {24, 9, 36}},
                      {0.75f, {40, 24, 54}},
                      {1.0f, {62, 56, 63}}});
    fillRamp(p, 208, 16,
             Gradient{{0.0f, {8, 2, 1}},
                      {0.2f, {26, 8, 5}},
                      {0.45f, {44, 18, 10}},
                      {0.65f, {58, 34, 22}},
                      {0.85f, {63, 50, 38}},
                      {1.0f, {63, 62, 56}}});
    fillRamp(p, 224, 32, Gradient{{0.0f, {2, 2, 4}}, {0.5f, {30, 32, 38}}, {1.0f, {63, 63, 63}}});
    return p;
}

// The recess of a window: dark along its upper left, lit along its lower right.
void paintRecess(Studio& st, const Mask& window, float cx, float cy, float width, Rgb dark,
                 Rgb light) {
    // Growing the window and taking the window away leaves a band just outside it. The width is
    // given in final pixels, so it is scaled to the mask's finer grid.
    Mask rim = subtract(grow(window, width * float(st.scale())), window);
    st.paint(rim, [&](float x, float y) {
        // The floor on len avoids dividing by zero at the centre.
        float dx = x - cx, dy = y - cy, len = std::max(std::hypot(dx, dy), 1e-3f);
        // The quotient is about -1 towards the upper left and 1 towards the lower right, so t
        // would run from -0.1 to 1.1. Clamping gives both corners a flat patch of full dark or
        // light, and the other two corners get an even mix.
        float t = std::clamp(0.5f + 0.6f * (dx + dy) / (len * 1.414f), 0.0f, 1.0f);
        return mix(dark, light, t);
    });
}

void paintNeonTube(Studio& st, float x, float y0, float y1, const Palette& p) {
    Mask core = st.shape(roundedRectPath(x - 0.8f, y0, x + 0.8f, y1, 0.8f));
    // The blur spreads a thin core widely: at scale 4 it is 6.4 samples wide in a window of 33, so
    // the glow reaches only about 0.19 coverage. It is painted before the core, which would
    // otherwise be tinted by it.
    Mask glow = boxBlur(core, 4 * st.scale());
    st.paint(glow, p[182].toRgb(), 0.9f);
    st.paint(core, p[190].toRgb());
}

Picture paintCreditsPanel(const Palette& pal) {
    Studio st(108, 200, 4);
    const Rgb plate = pal[kWipe].toRgb();
    // Brushed plate around the wipe's colour, so the wipe turns into the panel.
    st.shadeAll([&](float x, float y) {
        // The noise changes 36 times faster across than down, which draws it out into vertical
        // streaks. Taking off 0.5 lets the grain go both ways around the plate's colour.
        float grain = fractalNoise(x * 0.9f, y * 0.025f, 2, 11) - 0.5f;
        // Kept faint so that the plate stays close to entry 91: a grain of 0.5 moves red and green
        // by 0.8 and blue by 1.28.
        return plate + Rgb{1, 1, 1.6f} * grain * 1.6f;
    });
    // Chrome rail on the left edge with rivets, a darker rail on the right.
    Mask rail = st.shape(rectPath(0, 0, 9, 200));
    const Gradient railLight{{0.0f, {6, 6, 12}},    {0.2f, {40, 42, 52}}, {0.35f, {62, 63, 63}},
                             {0.55f, {30, 32, 44}}, {0.8f, {14, 14, 24}}, {1.0f, {4, 4, 10}}};
    st.paint(rail, [&](float x, float) { return railLight.at(x / 9); });
    Mask rightRail = st.shape(rectPath(101, 0, 108, 200));
    // Maps 101..108 to 0.25..1 of the same gradient, so this rail starts near the bright stop
    // instead of at the dark edge, and 0.8 dims the whole.
    st.paint(rightRail,
             [&](float x, float) { return railLight.at(0.25f + (x - 101) / 7 * 0.75f) * 0.8f; });
    for (int i = 0; i < 8; ++i) {
        // Centres run from 12.5 to 187.5 in steps of 25, which leaves the same 12.5 at the top and
        // bottom of the 200 rows.
        float cy = 12.5f + 25 * i;
        Mask rivet = st.shape(circlePath(4.5f, cy, 2.4f));
        st.paint(rivet, [&](float x, float y) {
            float nx, ny, nz;
            sphereNormal(x, y, 4.5f, cy, 2.4f, nx, ny, nz);
            return mix(Rgb{10, 10, 18} + Rgb{44, 44, 50} * diffuse(nx, ny, nz), Rgb{63, 63, 63},
                       specular(nx, ny, nz, 20));
        });
    }
    // The recessed window.
    Mask window = st.shape(roundedRectPath(16, 10, 97, 191, 6));
    // The rim goes on before the window, whose own paint then covers the inner side of their
    // shared soft edge.
    paintRecess(st, window, 56, 100, 2.5f, pal[70].toRgb(), pal[100].toRgb());
    st.paint(window, [&](float x, float y) {
        // A soft spot centred behind the emblem: 1 at its middle, and about 0.37 at 30 pixels to
        // the side or 34 up or down.
        float glow = std::exp(-(std::pow((x - 56) / 30, 2.0f) + std::pow((y - 42) / 34, 2.0f)));
        Rgb deep = mix(pal[76].toRgb(), pal[66].toRgb(), y / 200);
        // Faint scan lines, a monitor's glass.
        float scan = std::fmod(y, 3.0f) < 1.0f ? 1.35f : 1.0f;
        // The scan lines scale only the deep colour. The glow is mixed in afterwards, so the lines
        // fade where it is strongest.
        return mix(deep * scan, pal[150].toRgb(), glow * 0.55f);
    });
    // The tubes stand 32.5 to either side of 56.5, the axis the emblem and the lettering share,
    // and start below the ring, which ends at 69.
    paintNeonTube(st, 24, 80, 186, pal);
    paintNeonTube(st, 89, 80, 186, pal);
    // The emblem: a chrome ring round a glowing orb.
    Mask orb = st.shape(circlePath(56.5f, 42, 19));
    st.paint(orb, [&](float x, float y) {
        float nx, ny, nz;
        sphereNormal(x, y, 56.5f, 42, 19, nx, ny, nz);
        // Zero where the surface faces the viewer and rising to 1 at the silhouette, so the
        // lighter pink gathers round the edge: nz of 0.5 gives 0.25.
        float rim = std::pow(1 - nz, 2.0f);
        Rgb body = mix(pal[146].toRgb(), pal[158].toRgb(), diffuse(nx, ny, nz));
        body = mix(body, pal[168].toRgb(), rim * 0.8f);
        return mix(body, Rgb{63, 63, 63}, specular(nx, ny, nz, 40));
    });
    LogoStyle ring;
    ring.bevel = 3;
    ring.outline = 1;
    ring.shadowDx = ring.shadowDy = 2;
    ring.shadowBlur = 1;
    // The band reaches one pixel past the ring, which runs from 15 to 69 down the panel.
    ring.bandTop = 14;
    ring.bandBottom = 70;
    ring.glints = {{44, 22}};
    ring.glintSize = 7;
    // The ring's inner radius of 20 clears the orb's 19 by one pixel, and drawing it second lets
    // its outline and shadow fall on the orb.
    st.paintLogo(st.shape(ringPath(56.5f, 42, 27, 20)), ring);
    // CREDITS, reading upwards between the tubes.
    TextStyle type{Face::SansCondensedBold, 25};
    const float w = textWidth("CREDITS", type), cap = capHeight(type);
    // The word is centred on the origin first, so that the quarter turn spins it in place. Only
    // then is it moved to its spot; moving it first would swing it away.
    Path word = textPath("CREDITS", type, -w / 2, cap / 2)
                    .rotated(-1.5707963f, 0, 0)
                    .transformed(1, 56.5f, 131);
    LogoStyle gold;
    gold.metal = goldMetal();
    gold.bevel = 2.5f;
    gold.outline = 1.5f;
    gold.outlineColour = pal[65].toRgb();
    gold.shadowDx = gold.shadowDy = 2.5f;
    gold.shadowBlur = 2;
    // After the turn the word's length runs down the panel, so the band covers that length and not
    // the height of a letter.
    gold.bandTop = 80;
    gold.bandBottom = 190;
    gold.glints = {{47, 86}, {66, 178}};
    gold.glintSize = 6;
    st.paintLogo(st.shape(word), gold);

    ColourSet allowed;
    // Leaves 0..15 out, so no pixel of the panel depends on the glyph sheet's colours.
    allowed.add(16, 255);
    IndexedImage image = quantize(st.finish(), pal, allowed);
    return {"CREDITS.PCX", image, false,
            "credits panel at the right edge; plate in 91, the wipe colour"};
}

Picture paintOldskool(const Palette& pal) {
    Studio st(110, 60, 4);
    // Soft edges average the logo with what lies behind it, so the ground has the shadow's own
    // colour and leaves no odd fringe where the overlay is cut out.
    st.shadeAll([&](float, float) { return pal[65].toRgb(); });
    TextStyle big{Face::SansBold, 33, 0, 1.0f, 0.2f};
    TextStyle small{Face::SansCondensedBold, 30, 0.5f, 1.0f, 0.2f};
    const float wSmall = textWidth("SKOOL", small);
    Path words = textPath("OLD", big, 5, 28);
    // Set from the right: the word ends at 104, and the outline of 1.6 plus the shadow's 3 reach
    // 108.6 of 110.
    words.append(textPath("SKOOL", small, 104 - wSmall, 56));
    Mask shape = st.shape(words);
    LogoStyle gold;
    gold.metal = goldMetal();
    gold.bevel = 2.2f;
    gold.outline = 1.6f;
    gold.outlineColour = pal[66].toRgb();
    gold.shadowDx = gold.shadowDy = 0;
    // The style's own shadow is turned off because a hard one is painted separately below.
    gold.shadowOpacity = 0;
    gold.bandTop = 2;
    gold.bandBottom = 58;
    gold.glints = {{12, 7}, {88, 35}};
    gold.glintSize = 6;
    // Grown by the same outline width that the logo is painted with. The two must agree, or the
    // opaque mask would cut into the outline or take in bare ground.
    Mask outlined = grow(shape, gold.outline * float(st.scale()));
    // A hard drop shadow: the overlay is opaque or transparent, nothing between.
    Mask shadow = shifted(outlined, 3 * st.scale(), 3 * st.scale());
    st.paint(shadow, pal[65].toRgb());
    st.paintLogo(shape, gold);
    // Everything painted has to be in this union, since the mask decides which pixels of the
    // overlay are opaque.
    Mask opaque = st.finish(unite(outlined, shadow));
    ColourSet allowed;
    // Stops at 191, so the overlay shares no entry with the strip, which draws in 192..223.
    allowed.add(16, 191);
    IndexedImage image = quantize(st.finish(), pal, allowed, {}, &opaque);
    return {"OLDSKOOL.PCX", image, false, "logo over the checkerboards; 0 transparent"};
}

Picture paintStrip(const Palette& pal) {
    Studio st(52, 200, 4);
    const Rgb base = pal[kStrip].toRgb();
    st.shadeAll([&](float x, float) {
        if (x < 1.5f) return pal[203].toRgb();
        // Darkens over the last 5 pixels: halfway at 49.5, and nearly the full dark violet at the
        // right edge.
        if (x > 47) return mix(base, pal[193].toRgb(), (x - 47) / 5);
        return base;
    });
    // A groove down the middle that the beads sit on.
    Mask groove = st.shape(rectPath(24.5f, 120, 27.5f, 200));
    // The two halves meet at 26, the middle of the strip, with the darker one on the left, so the
    // groove looks cut in.
    st.paint(groove, [&](float x, float) { return x < 26 ? pal[194].toRgb() : pal[197].toRgb(); });
    TextStyle type{Face::SansBold, 36};
    Path word;
    const std::string crew = kCrewName;
    for (std::size_t i = 0; i < crew.size(); ++i) {
        const std::string letter = crew.substr(i, 1);
        // Letters are measured and centred one by one because their widths differ. Baselines fall
        // at 40, 76, 112 and so on.
        word.append(
            textPath(letter, type, 26 - textWidth(letter, type) / 2, 40 + 36.0f * float(i)));
    }
    LogoStyle copper;
    copper.metal = copperMetal();
    copper.bevel = 2.5f;
    copper.outline = 1.5f;
    copper.outlineColour = pal[193].toRgb();
    copper.shadowDx = copper.shadowDy = 2;
    copper.shadowBlur = 1;
    copper.shadowColour = pal[192].toRgb();
    // One band for the whole column, so the metal's shading runs on from letter to letter instead
    // of starting again in each.
    copper.bandTop = 10;
    copper.bandBottom = 116;
    copper.glints = {{15, 16}, {36, 52}};
    copper.glintSize = 6;
    st.paintLogo(st.shape(word), copper);
    for (int i = 0; i < 4; ++i) {
        // Centres at 134, 153, 172 and 191. Beads of radius 7 leave gaps of 5, and the last one
        // ends at 198, inside the 200 rows.
        float cy = 134 + 19.0f * i;
        Mask bead = st.shape(circlePath(26, cy, 7));
        Mask shadow = st.shape(circlePath(28, cy + 2, 7.5f));
        // This radius is in fine samples and not scaled, so at scale 4 it is one final pixel and
        // the shadow stays tight. It must be painted before the bead that covers most of it.
        st.paint(boxBlur(shadow, 4), pal[193].toRgb(), 0.8f);
        st.paint(bead, [&](float x, float y) {
            float nx, ny, nz;
            sphereNormal(x, y, 26, cy, 7, nx, ny, nz);
            return reflect(copperMetal(), nx, ny, nz, 0.5f + ny * 0.3f);
        });
    }
    ColourSet allowed;
    // Only the violet and copper ramps, which hold the ground and the metal.
    allowed.add(192, 223);
    IndexedImage image = quantize(st.finish(), pal, allowed);
    return {"ZB3THING.PCX", image, false, "strip at the left edge in 192..223; 199 is its colour"};
}

}  // namespace

std::vector<Picture> paintCreditsSet() {
    // Built once and passed to all three, which keeps their palettes identical.
    const Palette pal = middlePalette();
    return {paintCreditsPanel(pal), paintOldskool(pal), paintStrip(pal)};
}

}  // namespace paint
