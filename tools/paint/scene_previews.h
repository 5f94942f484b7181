#pragma once
// Screens that show the pictures, taken from the show itself and written as
// PNG files for review: the show's library runs on the simulated clock from
// the painted pictures up to a moment of each scene.
#include <string>
#include <vector>

#include "picture.h"
#include "png_writer.h"

namespace paint {

struct Scene {
    std::string name;     // file name stem for the previews
    std::string caption;  // one line for the contact sheet
    RgbImage image;       // the screen at the scene's moment
};

// Throws when the show cannot reach a scene (it ends first, or stops with an error).
std::vector<Scene> composeScenes(const std::vector<Picture>& pictures);

// Every picture and every scene, enlarged three times, as PNG files in `dir`.
void writeScenePreviews(const std::vector<Picture>& pictures, const std::string& dir);

}  // namespace paint
