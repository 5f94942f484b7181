#pragma once
// One PNG with every picture: enlarged, named, sized, with its palette and the
// entries it uses marked, and then the screens of the show that use them, so
// the whole set can be reviewed at a glance.
#include <string>
#include <vector>

#include "picture.h"
#include "png_writer.h"
#include "scene_previews.h"

namespace paint {

// Below the pictures, the screens that show them (`scenes`), smaller.
void writeContactSheet(const std::vector<Picture>& pictures, const std::vector<Scene>& scenes,
                       const std::string& path);

// Anti-aliased label text with its baseline at (x, y).
void drawLabel(RgbImage& image, const std::string& text, int x, int y, float size, bool bold,
               std::uint8_t r, std::uint8_t g, std::uint8_t b);

// "16..91, 93..255": the palette entries a picture's pixels use.
std::string usedRanges(const IndexedImage& image);

}  // namespace paint
