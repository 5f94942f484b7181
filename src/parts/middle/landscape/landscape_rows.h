#pragma once
// One row of landscape blocks, drawn into the ScreenTarget.
#include <cstdint>

// Draws the 30 blocks of row j (1 far .. 30 near) from map row (j + scroll)
// mod 60 + 1, the map columns swayed by `wave`, at the given zoom. The
// blocks are drawn from the right to the left, each overdrawing the column
// it shares with its right neighbour, and the row's pixels are charged at
// once. Needs HeightMap and RowWidth.
void drawBlockRow(int j, int scroll, int wave, float zoom);
// Rows 1 to 30, far rows first: nearer rows overdraw them.
void drawBlockRows(int scroll, int wave, float zoom);
