/*
 * Combines, shifts and blurs coverage masks, blends colour through them onto a canvas, and
 * averages either grid down to a smaller size. Mask functions build a new mask and leave their
 * inputs alone, while the canvas methods change pixels in place. Masks and canvas are matched by
 * position with no size check, so a mask must have the canvas's dimensions. Averaging comes last,
 * as it is what turns the fine grid into soft edges.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

template <class Op>
Mask combine(const Mask& a, const Mask& b, Op op) {
    // The result takes a's size and the loop runs over it, so b must have the same dimensions or
    // cells pair up wrongly or are read past b's end.
    Mask out(a.width, a.height);
    for (std::size_t i = 0; i < out.a.size(); ++i) out.a[i] = op(a.a[i], b.a[i]);
    return out;
}

}  // namespace

Mask unite(const Mask& a, const Mask& b) {
    // Overlapping soft edges add up without passing 1: 0.5 and 0.5 give 0.75.
    return combine(a, b, [](float p, float q) { return p + q - p * q; });
}
Mask subtract(const Mask& a, const Mask& b) {
    return combine(a, b, [](float p, float q) { return p * (1 - q); });
}
Mask intersect(const Mask& a, const Mask& b) {
    return combine(a, b, [](float p, float q) { return p * q; });
}

Mask shifted(const Mask& m, int dx, int dy) {
    Mask out(m.width, m.height);
    // Each cell looks back to where its value came from, so positive offsets move the shape right
    // and down, and cells uncovered by the move read 0.
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.at(x, y) = m.get(x - dx, y - dy);
    return out;
}

Mask boxBlur(const Mask& m, int radius) {
    if (radius <= 0) return m;
    const float norm = 1.0f / float(2 * radius + 1);
    Mask tmp(m.width, m.height);
    for (int y = 0; y < m.height; ++y) {
        float sum = 0;
        // Seeds the window for x = 0. Cells outside count as 0 but norm still divides by the full
        // width, so a solid row at radius 1 starts with 2/3.
        for (int x = -radius; x <= radius; ++x) sum += m.get(x, y);
        for (int x = 0; x < m.width; ++x) {
            tmp.at(x, y) = sum * norm;
            // Slides the window after storing: one cell enters, one leaves, so the cost per pixel
            // does not grow with the radius.
            sum += m.get(x + radius + 1, y) - m.get(x - radius, y);
        }
    }
    Mask out(m.width, m.height);
    for (int x = 0; x < m.width; ++x) {
        float sum = 0;
        // The second pass must read tmp, not m, to blur the rows' result down the columns.
        for (int y = -radius; y <= radius; ++y) sum += tmp.get(x, y);
        for (int y = 0; y < m.height; ++y) {
            out.at(x, y) = sum * norm;
            sum += tmp.get(x, y + radius + 1) - tmp.get(x, y - radius);
        }
    }
    return out;
}

void Canvas::shadeAll(const std::function<Rgb(float, float)>& shade) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) at(x, y) = shade(x + 0.5f, y + 0.5f);
}

void Canvas::paint(const Mask& mask, const std::function<Rgb(float, float)>& shade) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float k = mask.at(x, y);
            // Skipping here also means shade is never called for uncovered pixels.
            if (k <= 0) continue;
            Rgb& p = at(x, y);
            p = mix(p, shade(x + 0.5f, y + 0.5f), std::min(k, 1.0f));
        }
}

void Canvas::paint(const Mask& mask, Rgb colour, float opacity) {
    for (std::size_t i = 0; i < px.size(); ++i) {
        float k = std::min(mask.a[i], 1.0f) * opacity;
        if (k > 0) px[i] = mix(px[i], colour, k);
    }
}

void Canvas::disc(float cx, float cy, float radius, Rgb colour, float opacity) {
    // One pixel of slack takes in the soft edge. A disc wholly off the canvas gives x1 < x0 or y1
    // < y0, and nothing is drawn.
    const int x0 = std::max(0, int(cx - radius - 1)),
              x1 = std::min(width - 1, int(cx + radius + 1));
    const int y0 = std::max(0, int(cy - radius - 1)),
              y1 = std::min(height - 1, int(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 across one pixel centred on the edge: at radius 2,
            // distances 1.5, 2 and 2.5 give 1, 0.5 and 0.
            float k = std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * opacity;
            if (k > 0) at(x, y) = mix(at(x, y), colour, k);
        }
}

Canvas downsample(const Canvas& canvas, int factor) {
    // Whole blocks only: width 10 at factor 4 gives 2, and the last two columns are dropped. The
    // factor must be at least 1.
    Canvas out(canvas.width / factor, canvas.height / factor);
    const float norm = 1.0f / float(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            Rgb sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum += canvas.at(x * factor + i, y * factor + j);
            out.at(x, y) = sum * norm;
        }
    return out;
}

Mask downsample(const Mask& mask, int factor) {
    Mask out(mask.width / factor, mask.height / factor);
    const float norm = 1.0f / float(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum += mask.at(x * factor + i, y * factor + j);
            out.at(x, y) = sum * norm;
        }
    return out;
}

}  // namespace paint
