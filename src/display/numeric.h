#pragma once
// The show's arithmetic: 16-bit integers, 32-bit long integers, single
// precision reals; real to integer by rounding halves to even unless floor or
// truncation is asked for. A result outside the integer's range is the
// run-time error the original's arithmetic fault would have been.
//
// One rule for reals, everywhere in the show: a real that is stored (a
// variable, a table entry, a field, a parameter) is a float; every expression
// is evaluated in double, its literal constants included, and narrowed to
// float only where it is stored. So a constant is written without the f
// suffix (0.15 is 0.15 to double precision, not the float 0.150000006), and a
// float operand is widened before it meets another (double(p) + a, not p + a).
// Reals were single precision in memory and each expression was kept in the
// FPU's wider registers; double stands for those registers, the same in every
// build. The two readings of a constant part at halves: at t = 23990,
// round((t - 23000) * 0.15) is round(148.5) = 148; with a single-precision
// 0.15 it would be round(148.500006) = 149.
// Where a step is named as held in single precision (the sphere's step and
// limits, the panel's row quotient), that value is a stored real.
//
// The build (cmake/SameArithmetic.cmake) forbids fused multiply-adds and
// excess precision, so that every compiler and CPU rounds each operation once,
// as written: the same frames from every build.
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
