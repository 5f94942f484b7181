#pragma once
// User text echoed in a one-line message: control characters are written as
// \xNN, so that a value can neither break the line nor drive the terminal.
#include <string>
#include <string_view>

namespace session {

std::string printable(std::string_view text);

}  // namespace session
