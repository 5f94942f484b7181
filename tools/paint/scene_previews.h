#pragma once
// Screens as the parts compose them from the pictures, painted as PNG files for
// review: each picture in its scene with the colours the part gives it.
#include <string>
#include <vector>

#include "picture.h"

namespace paint {

void writeScenePreviews(const std::vector<Picture>& pictures, const std::string& dir);

}  // namespace paint
