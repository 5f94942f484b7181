#pragma once
// Show part 10: a full-screen picture breaks into a rippling diagonal mosaic,
// comes back with a stamp on it, and dims half way while a brightness meter
// shrinks. Leaves the dimmed picture in BackPage and both pictures loaded for
// the meter fade-out.
void mosaicMeterPart();
