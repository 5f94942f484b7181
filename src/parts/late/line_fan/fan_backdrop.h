#pragma once
// The line fan's still backdrop: a strip of "ZB3SM.PCX" in the lower left
// corner, a field of colour 1 with a torn left edge, a black notch in the right
// edge. Left in BackPage, with WorkPage as the ScreenTarget and the picture
// still in PictureA.
void paintFanBackdrop();
