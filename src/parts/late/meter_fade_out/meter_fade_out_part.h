#pragma once
// Show part 12: the mosaic picture comes back with its stamp and fades from
// half brightness to black under the brightness meter; then everything the
// mosaic and the morph created is released.
void meterFadeOutPart();
