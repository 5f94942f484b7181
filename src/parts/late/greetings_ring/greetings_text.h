#pragma once
// The line of text that runs round the greetings ring: an opening sentence,
// the greetings and an invitation to the people greeted, with blanks before
// and after so that it enters an empty ring and leaves it empty again.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kGreetingsMargin = 31;
inline constexpr std::string_view kGreetingsOpening =
    "Now that we got your attention, let's scroll some ";
// Everyone greeted by name has a message waiting under that name.
inline constexpr std::string_view kGreetingsListFirst =
    "personal greetings -- all ZB3 members, Oz, Mr Kazoo, Byte4, Quibblix, Snorkelhead, "
    "Grumbledook, Spudnik, ";
inline constexpr std::string_view kGreetingsListSecond =
    "Hamsterix, Gizmoth, Crumpetron, Wobblor, Jelliphant, Turnipz, Plonkus, Zorbo. ";
inline constexpr std::string_view kGreetingsClosing =
    "If you're in this list, type your name on the command line next time.  Buh-bye!";

// The whole line: margin, opening, both pieces of the list, closing, margin.
std::string buildGreetingsText();
