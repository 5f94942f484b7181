#pragma once
// Show part 3: a picture panel is wiped in at the right edge, and three credit
// groups, each a heading and two names, come in one after another to its left.
#include <array>
#include <string_view>

#include "parts/middle/credits/credit_effects.h"

// The credit groups in the order they are shown.
struct CreditGroup {
    std::string_view heading;
    std::string_view first_name;
    std::string_view second_name;
};

// Every text is 12 characters, names right-aligned by leading blanks, so that
// all of them end at column 211 against the panel.
inline constexpr std::string_view kFirstCoder = "    fraktool";
inline constexpr std::array<CreditGroup, 3> CreditGroups{{
    {"      coding", kFirstCoder, "   nullstrom"},
    {"       music", "     sawtoad", "    chipmoth"},
    {"    graphics", "   dithercat", kFirstCoder},
}};
static_assert([] {
    for (const CreditGroup& g : CreditGroups) {
        for (std::string_view text : {g.heading, g.first_name, g.second_name}) {
            if (text.size() != kMaxNameLength) return false;
        }
    }
    return true;
}());

void creditsPart();
