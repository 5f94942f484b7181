#pragma once
// The few words the pictures spell out.

namespace paint {

inline constexpr const char* kGroupName = "ZB3";
inline constexpr const char* kMakersTagline = "DEMOTAINMENT";
inline constexpr const char* kQuote = "\"Arrogance is bliss.\"";
inline constexpr const char* kQuoteSource = "-- the management";

}  // namespace paint
