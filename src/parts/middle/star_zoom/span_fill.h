#pragma once
// A scanline fill in the ScreenTarget that follows one run of pixels per row.

// Fills the region around (x, y) bounded by pixels of `border`: the seed's
// run, then one run per row upwards and then downwards, each found from the
// previous row's left end. A region that splits into two runs on a row is
// followed along the run found from that left end only. The seed is clamped
// to the page.
void spanFill(int x, int y, int fill, int border);
