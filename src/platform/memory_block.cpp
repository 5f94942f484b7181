/*
 * Resizes or overwrites a block's bytes; reset can reallocate, which invalidates pointers taken
 * from data().
 */
#include "platform/memory_block.h"

#include <algorithm>

namespace platform {

void MemoryBlock::reset(std::size_t size) {
    bytes_.assign(std::max<std::size_t>(size, 1), 0);
}

void MemoryBlock::fill(std::uint8_t value) {
    std::fill(bytes_.begin(), bytes_.end(), value);
}

}  // namespace platform
