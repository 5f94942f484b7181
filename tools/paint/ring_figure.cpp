// The mascot for the greetings ring: a front view whose head sits inside the
// ring and whose shoulders hide its lower arc. The part shows picture columns
// 105 and up, 55 pixels further left, and pastes the rectangle x 47..103,
// y 65..86 nine rows higher at x + 84 to blink: that rectangle holds the same
// face with the eyes closed. Colours 1..79; 80..95 are the glyph sheet's.
#include "dither.h"
#include "font_palette.h"
#include "mascot.h"
#include "mascot_palette.h"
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
    fillMascotRamps(p, 1);
    return p;
}

MascotRender render(bool eyesClosed, int x0, int y0, int w, int h) {
    MascotPose pose;
    pose.eyesClosed = eyesClosed;
    return renderMascot(Mascot(pose), defaultMascotLook(), w * kScale, h * kScale,
                        (kHeadX - x0) * kScale, (kHeadY - y0) * kScale, kUnit * kScale,
                        1.0f * kScale);
}

}  // namespace

Picture paintRingFigure() {
    const Palette pal = ringPalette();
    const ColourSet allowed = ColourSet().add(1, 79);
    Studio st(320, 200, kScale);
    MascotRender open = render(false, 0, 0, 320, 200);
    open.paintOnto(st.canvas());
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
    closed.paintOnto(closedFine);
    const Canvas closedEyes = downsample(closedFine, kScale);
    Canvas face = st.finish();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) face.at(x0 + x, y0 + y) = closedEyes.at(x, y);
    const IndexedImage closedImage = quantize(face, pal, allowed);
    for (int y = 0; y < kPatchH; ++y)
        for (int x = 0; x < kPatchW; ++x)
            image.at(kPatchX + x, kPatchY + y) = closedImage.at(kEyesX + x, kEyesY + y);
    return {"ZB3-4.PCX", image, false,
            "ring figure from column 105, blink patch at 47..103 x 65..86; 1..79"};
}

}  // namespace paint
