// The small emblem of the line fan: the mascot's head in a chrome ring. The
// part shows columns 15..W - 15 and rows 5..H - 5 at the bottom left, and
// rewrites colours 1 and 32..63 for its torn edge and its fan, so the emblem
// draws in 2..31 (the ring) and 64 and up (the head and the disc behind it).
#include "dither.h"
#include "mascot.h"
#include "mascot_palette.h"
#include "picture.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kWidth = 62, kHeight = 44;
constexpr float kCx = 31, kCy = 22;  // the centre of what the part shows
constexpr int kDiscFirst = 144, kDiscCount = 24;

Palette emblemPalette() {
    Palette p{};
    fillRamp(p, 2, 15, chromeMetal().sky);
    fillRamp(p, 17, 15, chromeMetal().ground);
    fillMascotRamps(p, 64);
    fillRamp(p, kDiscFirst, kDiscCount,
             Gradient{{0.0f, {2, 0, 6}}, {0.5f, {12, 4, 24}}, {1.0f, {34, 14, 46}}});
    return p;
}

}  // namespace

Picture paintFanEmblem() {
    const Palette pal = emblemPalette();
    const int scale = 4;
    Studio st(kWidth, kHeight, scale);
    Mask disc = st.shape(circlePath(kCx, kCy, 14));
    st.paint(disc, [&](float x, float y) {
        float d = std::hypot(x - kCx + 3, y - kCy + 4) / 18;
        return mix(pal[kDiscFirst + kDiscCount - 1].toRgb(), pal[kDiscFirst].toRgb(),
                   std::min(d, 1.0f));
    });
    MascotPose pose;
    pose.body = false;
    pose.headTurn = 0.15f;
    MascotRender head =
        renderMascot(Mascot(pose), defaultMascotLook(), kWidth * scale, kHeight * scale,
                     kCx * scale, (kCy + 2.5f) * scale, 9.5f * scale, 0.6f * scale);
    head.coverage = intersect(head.coverage, disc);
    head.paintOnto(st.canvas());
    LogoStyle ring;
    ring.bevel = 1.6f;
    ring.outline = 0.8f;
    ring.shadowOpacity = 0;
    ring.bandTop = kCy - 17;
    ring.bandBottom = kCy + 17;
    ring.glints = {{kCx - 9, kCy - 12}};
    ring.glintSize = 4;
    st.paintLogo(st.shape(ringPath(kCx, kCy, 16.5f, 13.5f)), ring);
    ColourSet allowed = ColourSet().add(2, 31).add(64, 255);
    allowed.add(0, 0);
    // Few candidates: at this size a wide dither would only add noise.
    IndexedImage image = quantize(st.finish(), pal, allowed, {3, 0.6f});
    return {"ZB3SM.PCX", image, false,
            "line fan emblem; avoids 1 and 32..63, which the part rewrites"};
}

}  // namespace paint
