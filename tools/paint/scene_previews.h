#pragma once
// Screens as the parts compose them from the pictures, painted as PNG files for
// review: each picture in its scene with the colours the part gives it.
#include <string>
#include <vector>

#include "picture.h"
#include "png_writer.h"

namespace paint {

struct Scene {
    std::string name;     // file name stem for the previews
    std::string caption;  // one line for the contact sheet
    RgbImage image;       // 320 x 200
};

std::vector<Scene> composeScenes(const std::vector<Picture>& pictures);

// Every picture and every scene, enlarged three times, as PNG files in `dir`.
void writeScenePreviews(const std::vector<Picture>& pictures, const std::string& dir);

}  // namespace paint
