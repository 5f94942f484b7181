#pragma once
// Show part 3: a picture panel is wiped in at the right edge, and three credit
// groups, each a heading and two names, come in one after another to its left.

void creditsPart();
