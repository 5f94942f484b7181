#pragma once
// Show part 5: a green ground plate grows, then a landscape of coloured blocks
// streams towards the viewer and sways for 19 seconds.

void landscapePart();
