#pragma once
// Key names of the --keys option, and the key schedule it describes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace session {

// The one table of the BIOS keys that have names, for --keys, the window's
// keys and the page's: esc, enter, space, tab, backspace, f1..f12, up, down,
// left, right, home, end, pageup, pagedown, insert, delete in any case; or one
// printable character.
std::optional<platform::BiosKey> keyFromName(std::string_view name);

// The names keyFromName takes, for messages and the manual:
// "esc, enter, ..., f12, or one printable character".
std::string keyNameList();

// A show time in seconds as --keys and --until take it: a plain decimal number
// from 0 to 1e6; nothing for any other text.
std::optional<double> parseSeconds(std::string_view text);

struct ScheduledKey {
    double at_ms;
    platform::BiosKey key;
    std::string name;
};

// "2.5:esc,10:space,12:a" -> keys at machine times, sorted by time. Returns
// nothing and sets `error` when the text is malformed.
std::optional<std::vector<ScheduledKey>> parseKeySchedule(std::string_view spec, std::string& error);

}  // namespace session
