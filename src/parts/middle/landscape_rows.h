#pragma once
// One row of landscape blocks, drawn into the ScreenTarget.

// Draws the 30 blocks of row j (1 far .. 30 near) from map row (j + scroll)
// mod 60 + 1, the map columns swayed by `wave`, at the given zoom. The
// blocks are drawn from the right to the left, each overdrawing the column
// it shares with its right neighbour. Needs HeightMap and RowWidth. When not
// `drawn`, writes nothing but charges the pixels it would have written.
void drawBlockRow(int j, int scroll, int wave, float zoom, bool drawn = true);
