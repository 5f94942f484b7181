#pragma once
#include <array>
#include <cstdint>

namespace platform {

// Entries 0..255 of the mode 13h default palette; 0..15 are the EGA colours.
extern const std::array<std::array<std::uint8_t, 3>, 256> kDefaultPalette256;

}  // namespace platform
