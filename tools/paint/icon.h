#pragma once
// The program's icon: the makers' emblem on a tile of their violet sky, drawn
// as SVG. The build renders the PNG sizes from it, so that there is one drawing.
#include <string>

namespace paint {

// Writes scalable.svg into `folder`; throws on failure.
void writeIconSvg(const std::string& folder);

}  // namespace paint
