#pragma once
// What the show becomes for the command line "NOSOUND": a picture built up from
// ever smaller blocks, a message band running across its bottom until Esc, the
// picture covered again by ever larger blocks, then the sign-off screen.

// Blocks z pixels apart over PictureA, each filled from its top-left corner to
// z pixels right and down in the colour of the picture pixel at that corner.
void mosaicPass(int z);

[[noreturn]] void silentScreen();
