#pragma once
// The show's entry routine: the command line, the path it chooses and the
// parts in sequence. What the parts share lives in stage/.
#include <optional>
#include <string>
#include <string_view>

extern std::string CommandTail;
extern std::optional<char> PartCode;

// Leading blanks removed, cut at CR or NUL, a..z to capitals, the rest kept.
std::string normaliseCommandTail(std::string_view raw);

// Runs the show for the raw command tail; ends by throwing platform::EndOfShow.
[[noreturn]] void showStart(std::string_view raw_command_tail);

// Back to the state of a freshly started process; for repeated runs in tests.
void resetShowState();
