#pragma once
// Moments of a run as people write them: seconds ("95", "12.5") or minutes
// and seconds ("1:35", "4:05.5").
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Seconds from the run's start; nothing for text that is not a moment.
std::optional<double> parseMoment(std::string_view text);
// "m:ss" for a moment in milliseconds, rounded down to the second.
std::string formatMoment(double ms);

}  // namespace host
