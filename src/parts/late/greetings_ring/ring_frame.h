#pragma once
// One step of the greetings ring: about 83 ms of sub-frames that turn the
// window of text by 0.18 radians behind the blinking figure.
#include <string_view>

// Sub-frames timed by channel 1 (set to 100 ms), each drawn over BackPage in
// WorkPage and shown, until the first whose turn f = (100 - t1) / 460 reaches
// 0.18. The ring's centre is (x0 + 50, y0 + 50). `more_windows`: the caller
// goes on to another window after this one unless a key has come.
void ringFrame(std::string_view window, int x0, int y0, bool more_windows);
