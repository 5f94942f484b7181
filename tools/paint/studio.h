#pragma once
// Where a picture is painted: a canvas at `scale` times the final size, with
// shapes and shaders given in final-pixel coordinates.
#include <functional>

#include "canvas.h"
#include "logo.h"
#include "raster.h"

namespace paint {

class Studio {
  public:
    Studio(int width, int height, int scale)
        : width_(width), height_(height), scale_(scale), canvas_(width * scale, height * scale) {}

    // Fills the canvas from a picture of the final size, each sample taking its pixel's colour.
    void underlay(const Canvas& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    Canvas& canvas() { return canvas_; }

    // Coverage of a shape given in final pixels, on the fine grid.
    Mask shape(const Path& path) const;

    // shade(x, y) in final pixels.
    void shadeAll(const std::function<Rgb(float x, float y)>& shade);
    void paint(const Mask& mask, const std::function<Rgb(float x, float y)>& shade);
    void paint(const Mask& mask, Rgb colour, float opacity = 1.0f) {
        canvas_.paint(mask, colour, opacity);
    }
    void disc(float cx, float cy, float radius, Rgb colour, float opacity = 1.0f) {
        const float s = float(scale_);
        canvas_.disc(cx * s, cy * s, radius * s, colour, opacity);
    }

    // Lettering and emblems; the style's lengths and points are in final pixels.
    Mask paintLogo(const Mask& shape, LogoStyle style);

    Canvas finish() const { return downsample(canvas_, scale_); }
    Mask finish(const Mask& mask) const { return downsample(mask, scale_); }

  private:
    int width_, height_, scale_;
    Canvas canvas_;
};

}  // namespace paint
