#pragma once
// Serialises an XmModule to the XM 1.04 file layout (linear frequency table,
// packed patterns, delta-coded 16-bit samples).
#include <cstdint>
#include <vector>

#include "xm_module.h"

namespace compose {

std::vector<std::uint8_t> writeXm(const XmModule& module);

}  // namespace compose
