#pragma once
// Turns the song sheet into XM patterns: one 64-row pattern per section,
// played in order and looping back to the first.
#include <span>
#include <vector>

#include "song_sheet.h"
#include "xm_module.h"

namespace compose {

XmModule arrangeSong(std::span<const Section> sections, std::vector<XmInstrument> instruments);

}  // namespace compose
