#pragma once
// Which path a command tail leads to, decided as the driver decides it, and the
// parts a run plays from its first one on. The driver dispatches on it; the
// recorder takes its length estimate from it.
#include <cstddef>
#include <span>
#include <string_view>

#include "driver/part_table.h"
#include "driver/recipients.h"

struct ShowPath {
    enum class Kind { SilentScreen, FromPart, MessageScreen, FullShow };
    Kind kind = Kind::FullShow;
    std::size_t first_part = 0;            // FromPart: its index in showParts()
    const Recipient* recipient = nullptr;  // MessageScreen
};

// `command_tail` as normaliseCommandTail leaves it: "NOSOUND" anywhere wins,
// then "WARP" with a part code as the last character, then a recipient's key
// as the whole tail; anything else is the full show.
ShowPath choosePath(std::string_view command_tail);

// The parts from index `first` of showParts() on, along the normal sequence:
// the closing roll only when it is where the run starts.
std::span<const ShowPart> sequenceFrom(std::size_t first);
