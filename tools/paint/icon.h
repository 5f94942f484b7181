#pragma once
// The program's icon: the makers' emblem on a tile of their violet sky, as
// PNG at the desktop's usual sizes and as SVG.
#include <string>
#include <vector>

namespace paint {

// The sizes, in pixels, of the square PNG icons.
const std::vector<int>& iconSizes();

// 8-bit R, G, B, A rows of a size x size icon; outside the tile is transparent.
std::vector<std::uint8_t> paintIcon(int size);

// Writes NxN.png for every size and scalable.svg into `folder`; throws on failure.
void writeIcons(const std::string& folder);

}  // namespace paint
