// The mascot for the greetings ring: a front view whose head sits inside the
// ring and whose shoulders hide its lower arc. The part shows picture columns
// 105 and up, 55 pixels further left, and pastes the rectangle x 47..103,
// y 65..86 nine rows higher at x + 84 to blink: that rectangle holds the same
// face with the eyes closed. Colours 1..79; 80..95 are the glyph sheet's.
#include "dither.h"
#include "font_palette.h"
#include "mascot.h"
#include "picture.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kScale = 2;
constexpr float kHeadX = 214, kHeadY = 70, kUnit = 26;
// The blink: the patch's source and where its copy of the eyes lies.
constexpr int kPatchX = 47, kPatchY = 65, kPatchW = 57, kPatchH = 22;
constexpr int kEyesX = kPatchX + 84 + 55, kEyesY = kPatchY - 9;

Palette ringPalette() {
    Palette p = fontPalette();  // 80..95 get the sheet's colours below
    for (int i = 0; i < 16; ++i) p[80 + i] = p[i];
    for (int i = 0; i < 16; ++i) p[i] = {};
    fillRamp(p, 1, 16, Gradient{{0.0f, {14, 5, 5}}, {0.2f, {26, 11, 10}}, {0.5f, {46, 28, 22}}, {0.75f, {62, 45, 34}},
                                {0.9f, {63, 56, 46}}, {1.0f, {63, 62, 58}}});
    fillRamp(p, 17, 10, Gradient{{0.0f, {1, 1, 5}}, {0.25f, {3, 4, 14}}, {0.55f, {9, 16, 38}}, {0.8f, {16, 30, 58}},
                                 {1.0f, {46, 60, 63}}});
    fillRamp(p, 27, 8, Gradient{{0.0f, {1, 0, 3}}, {0.3f, {6, 4, 12}}, {0.65f, {20, 14, 30}}, {1.0f, {50, 36, 60}}});
    fillRamp(p, 35, 8, Gradient{{0.0f, {12, 12, 20}}, {0.4f, {28, 28, 40}}, {1.0f, {63, 63, 63}}});
    fillRamp(p, 43, 8, Gradient{{0.0f, {28, 30, 42}}, {1.0f, {63, 63, 63}}});
    fillRamp(p, 51, 4, Gradient{{0.0f, {1, 2, 4}}, {0.6f, {6, 26, 34}}, {1.0f, {24, 44, 50}}});
    fillRamp(p, 55, 4, Gradient{{0.0f, {2, 1, 6}}, {0.5f, {22, 4, 6}}, {1.0f, {44, 12, 14}}});
    fillRamp(p, 59, 4, chromeMetal().sky);
    fillRamp(p, 63, 4, chromeMetal().ground);
    fillRamp(p, 67, 13, Gradient{{0.0f, {16, 6, 20}}, {0.4f, {34, 14, 42}}, {0.75f, {52, 30, 60}}, {1.0f, {63, 56, 63}}});
    return p;
}

MascotRender render(bool eyesClosed, int x0, int y0, int w, int h) {
    MascotPose pose;
    pose.eyesClosed = eyesClosed;
    return renderMascot(Mascot(pose), defaultMascotLook(), w * kScale, h * kScale, (kHeadX - x0) * kScale,
                        (kHeadY - y0) * kScale, kUnit * kScale, 1.0f * kScale);
}

}  // namespace

Picture paintRingFigure() {
    const Palette pal = ringPalette();
    const ColourSet allowed = ColourSet().add(1, 79);
    Studio st(320, 200, kScale);
    MascotRender open = render(false, 0, 0, 320, 200);
    st.canvas().paint(open.coverage, [&](float x, float y) { return open.colour.at(int(x), int(y)); });
    Mask opaque = st.finish(open.coverage);
    for (float& a : opaque.a) a = a >= 0.5f ? 1.0f : 0.0f;
    IndexedImage image = quantize(st.finish(), pal, allowed, {}, &opaque);
    // The closed eyes, rendered with a margin so that the crop matches the open
    // face at its border, and dithered in place so the patterns line up.
    const int margin = 6;
    const int x0 = kEyesX - margin, y0 = kEyesY - margin;
    const int w = kPatchW + 2 * margin, h = kPatchH + 2 * margin;
    MascotRender closed = render(true, x0, y0, w, h);
    Canvas closedFine(w * kScale, h * kScale);
    closedFine.paint(closed.coverage, [&](float x, float y) { return closed.colour.at(int(x), int(y)); });
    const Canvas closedEyes = downsample(closedFine, kScale);
    Canvas face = st.finish();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) face.at(x0 + x, y0 + y) = closedEyes.at(x, y);
    const IndexedImage closedImage = quantize(face, pal, allowed);
    for (int y = 0; y < kPatchH; ++y)
        for (int x = 0; x < kPatchW; ++x) image.at(kPatchX + x, kPatchY + y) = closedImage.at(kEyesX + x, kEyesY + y);
    return {"ZB3-4.PCX", image, false, "ring figure from column 105, blink patch at 47..103 x 65..86; 1..79"};
}

}  // namespace paint
