#pragma once
// Show part 14, the last of the show: a turning wire sphere with a small
// monitor that rolls and turns to noise, squeezed into one line at the end.

// Ends the program through quitShow; never returns.
[[noreturn]] void sphereFinalePart();
