#pragma once
// Show part 1, the high-resolution opening (rosettes and logo, the typed group
// name and the block slides, the starfield, the letter balls and the title
// card), and show part 2, the white panel tipping over backwards.
void openingPart();
void tippingPart();
