#pragma once
// The message that runs along the bottom of the silent screen, endlessly.
#include <string_view>

inline constexpr std::string_view SilentMessage =
    "Welcome to the NOSOUND part of Vusk 2!  This part is here "
    "only because the competition rules demand it.  Enjoy the silence! "
    "Actually, I could've easily implemented no sound with the last-"
    "minute player change, but this is so much more arrogant, ain't it? :) "
    "                                        ";

static_assert(SilentMessage.size() == 297);
