#pragma once
// Moments of a run as people write them: seconds ("95", "12.5", "156.671") or
// minutes and seconds ("1:35", "4:05.5"), read exactly into picoseconds of
// machine time, and the frames' moments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace session {

inline constexpr std::int64_t kPsPerSecond = 1'000'000'000'000;

// Seconds from the run's start, 0 to 1e6, as a decimal (an exponent allowed),
// in picoseconds rounded up to a whole one: no binary fraction comes between,
// so a run stopped or landed at the first sync point at or after the result
// is at or after the moment written. Nothing for text that is not such a number.
std::optional<std::int64_t> parseSecondsPs(std::string_view text);
// Seconds or m:ss, read the same way.
std::optional<std::int64_t> parseMomentPs(std::string_view text);

// "m:ss" for a moment in milliseconds, rounded down to the second.
std::string formatMoment(double ms);
// Milliseconds with all nine decimals a picosecond moment has, for the trace.
std::string formatExactMs(std::int64_t ps);

// Frame n at `fps` frames per second is the screen at n / fps seconds: the
// first sync point at or after this picosecond.
std::int64_t frameMomentPs(std::uint64_t n, int fps);
// The first frame whose moment is at or after `ps`.
std::uint64_t firstFrameAtOrAfter(std::int64_t ps, int fps);

}  // namespace session
