#pragma once
// The show's two ways out, for the driver and the parts alike: the sign-off
// screen and the plain exit.
#include <string_view>

// The sign-off line (77 characters, row 1) and the motto (36, row 25 from column 23).
extern const std::string_view kSignOffLine;
extern const std::string_view kSignOffMotto;

[[noreturn]] void signOff();
[[noreturn]] void quitShow();
