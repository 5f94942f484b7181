#pragma once
// The few words the pictures spell out.

namespace paint {

// The makers, as the closing roll names them, and the crew whose mascot and
// mark appear in the pictures named after it.
inline constexpr const char* kGroupName = "QUORVANT";
inline constexpr const char* kCrewName = "ZB3";
inline constexpr const char* kMakersTagline = "DEMOTAINMENT";
inline constexpr const char* kQuote = "\"Arrogance is bliss.\"";
inline constexpr const char* kQuoteSource = "-- the management";

}  // namespace paint
