#pragma once
// Show part 6: the landscape's sky fades to black, then a logo under a quote
// and a figure over both dissolve in row by row at random. Leaves the
// finished picture in BackPage for the parts that follow.

void dissolvePart();
