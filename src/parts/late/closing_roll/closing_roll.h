#pragma once
// Show part 15, reached only through its part code: the closing text rolls up
// the screen from the bottom edge, one pixel row at a time, until it is used
// up or Esc is pressed; then the sign-off screen.
[[noreturn]] void closingTextRoll();
