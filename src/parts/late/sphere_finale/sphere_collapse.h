#pragma once
// The end of the finale: the last frame in WorkPage squeezed vertically into
// the screen's middle row.

// One pass at squeeze factor q (1 the whole frame, 0 the middle row): WorkPage
// row y goes to screen row floor(100 - (100 - y) q), rows in order, so the
// later row wins; screen rows that receive none keep what they showed.
void collapsePass(float q);

// Passes from channel 1's time left, t: q = (t - 18000) / 2000 held to 0..1,
// until the pass with q = 0 has been drawn.
void collapseScreen();
