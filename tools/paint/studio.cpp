/*
 * Lets callers work in final pixels while the canvas holds scale_ samples per pixel each way:
 * shapes and style lengths are multiplied up, and sample positions are divided down before a
 * shader sees them.
 */
#include "studio.h"

namespace paint {

Mask Studio::shape(const Path& path) const {
    return fill(path.transformed(float(scale_), 0, 0), width_ * scale_, height_ * scale_);
}

void Studio::underlay(const Canvas& picture) {
    // Integer division repeats pixels: at scale 3, samples 0..2 read pixel 0. The picture must
    // cover the final size.
    for (int y = 0; y < canvas_.height; ++y)
        for (int x = 0; x < canvas_.width; ++x)
            canvas_.at(x, y) = picture.at(x / scale_, y / scale_);
}

void Studio::shadeAll(const std::function<Rgb(float, float)>& shade) {
    const float k = 1.0f / float(scale_);
    canvas_.shadeAll([&](float x, float y) { return shade(x * k, y * k); });
}

void Studio::paint(const Mask& mask, const std::function<Rgb(float, float)>& shade) {
    const float k = 1.0f / float(scale_);
    canvas_.paint(mask, [&](float x, float y) { return shade(x * k, y * k); });
}

// The style is a copy, so scaling leaves the caller's unchanged.
Mask Studio::paintLogo(const Mask& shape, LogoStyle style) {
    const float s = float(scale_);
    style.bevel *= s;
    style.outline *= s;
    style.shadowDx *= s;
    style.shadowDy *= s;
    style.shadowBlur = int(float(style.shadowBlur) * s);
    style.bandTop *= s;
    style.bandBottom *= s;
    style.glintSize *= s;
    for (Point& p : style.glints) p = {p.x * s, p.y * s};
    return paint::paintLogo(canvas_, shape, style);
}

}  // namespace paint
