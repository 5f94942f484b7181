#pragma once
// Show part 13: the greetings run round a wobbling ring behind a blinking
// figure, 30 characters at a time; any key ends the part after the window
// being shown. Leaves BackPage black for the finale.
void greetingsRingPart();
