#pragma once
// The page copies of a frame that may go undrawn (display/unseen_frame.h).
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
