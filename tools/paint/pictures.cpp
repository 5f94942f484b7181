#include "picture.h"

namespace paint {

std::vector<Picture> paintAllPictures() {
    std::vector<Picture> all;
    all.push_back(paintGlyphSheet());
    for (Picture& p : paintCreditsSet()) all.push_back(std::move(p));
    for (Picture& p : paintDissolveSet()) all.push_back(std::move(p));
    all.push_back(paintRingFigure());
    return all;
}

}  // namespace paint
