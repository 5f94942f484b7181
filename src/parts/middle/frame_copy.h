#pragma once
// The page copies of a frame that may go undrawn (display/unseen_frame.h).
#include <algorithm>
#include <cstdint>

#include "display/page.h"

// blockCopy when the frame is drawn; otherwise only its range check and cost.
inline void frameCopy(bool drawn, platform::Location source, platform::Location destination,
                      std::uint16_t count, int direction) {
    if (drawn) {
        blockCopy(source, destination, count, direction);
    } else {
        chargeBlockCopy(source, destination, count, direction);
    }
}

// The bytes of a forward copy between the starts of two pages, its cost
// charged already: a frame that charged its background copy undrawn and then
// found it must be drawn after all.
inline void copyChargedBytes(const Page& source, Page& destination, std::uint16_t count) {
    std::copy_n(source.memory.data(), count, destination.memory.data());
}
