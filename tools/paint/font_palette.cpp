#include "font_palette.h"

#include <array>

namespace paint {

Palette fontPalette() {
    Palette p{};
    const std::array<Rgb6, 16> colours = {{
        {0, 0, 0},     // background
        {5, 5, 18},    // outline
        {44, 50, 63},  // chrome rows, top to bottom: 3 4 2 6 9 10 11
        {60, 62, 63},  //
        {46, 54, 63},  //
        {44, 24, 10},  // spare bronze
        {56, 36, 14},  //
        {26, 34, 58},  // the middle checkerboard layer
        {14, 18, 44},  // the far checkerboard layer
        {63, 50, 24},  //
        {63, 60, 40},  //
        {52, 40, 22},  //
        {63, 63, 63},  // glint
        {52, 30, 10},  // underside
        {63, 52, 12},  // spare gold
        {46, 54, 63},  // the near checkerboard layer
    }};
    for (int i = 0; i < 16; ++i) p[i] = colours[i];
    return p;
}

int fontBodyColour(int row) {
    static constexpr std::array<int, 11> kRows = {3, 3, 3, 4, 4, 2, 6, 9, 10, 10, 11};
    return kRows[row];
}

}  // namespace paint
