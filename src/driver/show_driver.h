#pragma once
// The show's entry routine and the objects that outlive a single part: the two
// pages, the picture slots, the command line and the recipient fields; the two
// ways out, the sign-off screen and the plain exit.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "display/page.h"
#include "display/pcx.h"

extern Page WorkPage;
extern Page BackPage;
extern PcxPicture PictureA;
extern PcxPicture PictureB;
extern PcxPicture FontPicture;
// Lines 1..10 of the message screen (index 0 unused).
extern std::array<std::string, 11> MessageLines;
extern std::string CommandTail;
extern std::optional<char> PartCode;
extern std::string RecipientName;
extern std::string RecipientGroup;
extern int RecipientMessage;  // first line of the recipient's message, -1 for none

// The sign-off line (77 characters, row 1) and the motto (36, row 25 from column 23).
extern const std::string_view kSignOffLine;
extern const std::string_view kSignOffMotto;

// Leading blanks removed, cut at CR or NUL, a..z to capitals, the rest kept.
std::string normaliseCommandTail(std::string_view raw);

// Runs the show for the raw command tail; ends by throwing platform::EndOfShow.
[[noreturn]] void showStart(std::string_view raw_command_tail);
[[noreturn]] void signOff();
[[noreturn]] void quitShow();

// Back to the state of a freshly started process; for repeated runs in tests.
void resetShowState();
