#pragma once
// The show's arithmetic: 16-bit integers, 32-bit long integers, single
// precision reals; real to integer by rounding halves to even unless floor or
// truncation is asked for. A result outside the integer's range is the
// run-time error the original's arithmetic fault would have been.
#include <cmath>
#include <cstdint>

#include "platform/errors.h"

namespace numeric {

inline double checkedRange(double v, double lo, double hi) {
    if (!(v >= lo && v <= hi)) throw platform::RuntimeError("overflow converting a real");
    return v;
}

// Adding and taking away 2^52 rounds a double below 2^52 to a whole number in
// the default rounding mode, halves to even: std::nearbyint without the library
// call (but the sign of a zero is lost, which no integer conversion sees).
inline constexpr double kTwo52 = 4503599627370496.0;
// For |v| < 2^52 only, without a branch.
inline double nearestWholeBelow2To52(double v) {
    const double shift = std::copysign(kTwo52, v);
    return (v + shift) - shift;
}
// For any v, for a result converted to an integer.
inline double nearestWhole(double v) {
    if (!(std::fabs(v) < kTwo52)) return std::nearbyint(v);  // whole already, or NaN
    return nearestWholeBelow2To52(v);
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int16_t roundInt(double v) {
    return std::int16_t(checkedRange(nearestWhole(v), -32768.0, 32767.0));
}
inline std::int32_t roundLong(double v) {
    return std::int32_t(checkedRange(nearestWhole(v), -2147483648.0, 2147483647.0));
}
inline std::int16_t floorInt(double v) {
    return std::int16_t(checkedRange(std::floor(v), -32768.0, 32767.0));
}
inline std::int16_t truncInt(double v) {
    return std::int16_t(checkedRange(std::trunc(v), -32768.0, 32767.0));
}

// 16-bit two's complement wrap-around, for the places where the show relies on it.
inline std::int16_t wrap16(std::int32_t v) { return std::int16_t(std::uint16_t(v)); }

}  // namespace numeric
