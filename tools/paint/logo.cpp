/*
 * Paints a mask as bevelled metal in layers, each over the last: blurred shadow, outline, metal
 * face, glints. The outline is the shape grown outwards and painted whole, so the face must follow
 * to leave just its rim showing.
 */
#include "logo.h"

#include <algorithm>
#include <cmath>

#include "distance.h"

namespace paint {

Mask paintLogo(Canvas& canvas, const Mask& shape, const LogoStyle& style) {
    Mask outlined = style.outline > 0 ? grow(shape, style.outline) : shape;
    if (style.shadowOpacity > 0) {
        Mask shadow =
            boxBlur(shifted(outlined, int(style.shadowDx), int(style.shadowDy)), style.shadowBlur);
        canvas.paint(shadow, style.shadowColour, style.shadowOpacity);
    }
    if (style.outline > 0) canvas.paint(outlined, style.outlineColour);
    Normals normals = bevelNormals(shape, style.bevel);
    // At least 1, so an empty band cannot divide by zero. A band from row 10 to 80 spans 70, and
    // row 45 reflects from its middle, 0.5.
    const float span = std::max(style.bandBottom - style.bandTop, 1.0f);
    canvas.paint(shape, [&](float x, float y) {
        float nx, ny, nz;
        normals.get(int(x), int(y), nx, ny, nz);
        return reflect(style.metal, nx, ny, nz, (y - style.bandTop) / span);
    });
    for (const Point& p : style.glints) paintGlint(canvas, p.x, p.y, style.glintSize);
    return outlined;
}

void paintGlint(Canvas& canvas, float x, float y, float size, Rgb colour) {
    const int r = int(size) + 1;
    for (int py = int(y) - r; py <= int(y) + r; ++py)
        for (int px = int(x) - r; px <= int(x) + r; ++px) {
            if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) continue;
            // Distances are in units of size, which must not be zero. Rays fade out at 1 and are
            // 1/14 wide to each side; the halo ends at 1/3.5.
            float dx = std::fabs(px + 0.5f - x) / size, dy = std::fabs(py + 0.5f - y) / size;
            // Two thin rays and a small halo.
            float ray = std::max(std::max(0.0f, 1 - dx) * std::max(0.0f, 1 - dy * 14),
                                 std::max(0.0f, 1 - dy) * std::max(0.0f, 1 - dx * 14));
            float halo = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 3.5f);
            float k = std::min(1.0f, ray * ray + halo * halo);
            Rgb& c = canvas.at(px, py);
            c = mix(c, colour, k);
        }
}

}  // namespace paint
