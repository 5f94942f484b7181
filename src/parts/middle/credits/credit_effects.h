#pragma once
// The credits' two timed text effects. Each builds every frame from BackPage,
// draws its text into WorkPage, shows the frame, and leaves the finished text
// in BackPage. All motion comes from countdown channel 1.
#include <array>
#include <cstdint>
#include <string_view>

// Which letters of the last bounceName have come to rest on their row; a
// letter that never finds a frame at the bottom of its hop stays raised.
inline constexpr int kMaxNameLength = 12;
extern std::array<bool, kMaxNameLength> LandedFlags;

// Slides a 12-character heading in at row 10 from x = -50 to x = 80 (700 ms),
// then swings it left by 10 and by 2 pixels and back (2000 ms).
void slideHeading(std::string_view text);

// Brings a name of at most 12 characters in from the left over a row of bumps,
// its letters hopping, and sets it down at x = 80 on `row` (3000 ms).
void bounceName(std::string_view text, std::int16_t row);
