#pragma once
// Show part 4: the credits screen turns white, then black beside a coloured
// strip, and three checkerboard layers slide, circle, swing and recede for up
// to 27 seconds, a small picture over their lower right corner in the middle
// of the run. Esc ends the run after the frame in which it is read.

void checkerPart();
