#pragma once
// The song's instrument bank, synthesised from scratch.
#include <cstdint>
#include <vector>

#include "xm_module.h"

namespace compose {

// XM instrument numbers (1-based, in the order buildInstruments returns them).
enum class Instrument : std::uint8_t {
    Kick = 1,
    Snare,
    ClosedHat,
    OpenHat,
    Crash,
    Tom,
    Bass,
    Lead,
    PadSlow,     // long swell, for the calm parts
    PadStrings,  // quicker string-like attack, for the full arrangement
    Chip,        // pulse wave for tracker arpeggios
    Bell,
};

std::vector<XmInstrument> buildInstruments();

}  // namespace compose
