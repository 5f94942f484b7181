#pragma once
// Show part 7: up to 300 plus-shaped dots circle the screen centre on
// ellipses of random size, over the picture left in BackPage. Esc ends it.

void orbitPart();
