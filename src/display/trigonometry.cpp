#include "display/trigonometry.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "display/numeric.h"

namespace numeric {
namespace {

// The biased exponent of x.
int exponentOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return int((bits >> 52) & 0x7FF);
}

// sin(x + y) for |x| <= pi/4, y the tail of x.
double kernelSin(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= pi/4.
double kernelCos(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double one_minus = 1.0 - hz;
    return one_minus + (((1.0 - one_minus) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (y0 + y1) with |y0 + y1| <= about pi/4; returns n mod 4.
// Pi/2 in three 33-bit pieces (Cody and Waite), each step taken only when the
// previous one cancelled too many bits.
int reduce(double x, double& y0, double& y1) {
    // Far beyond any angle the show uses, the steps below lose all precision:
    // an exact remainder of 2 pi keeps such arguments finite and repeatable.
    if (std::fabs(x) > 0x1p20) x = std::fmod(x, 6.28318530717958647692);
    constexpr double kInvPio2 = 6.36619772367581382433e-01;
    constexpr double kPio2_1 = 1.57079632673412561417e+00, kPio2_1t = 6.07710050650619224932e-11;
    constexpr double kPio2_2 = 6.07710050630396597660e-11, kPio2_2t = 2.02226624879595063154e-21;
    constexpr double kPio2_3 = 2.02226624871116645580e-21, kPio2_3t = 8.47842766036889956997e-32;
    // |x| <= 2^20 here: the quotient is far below 2^52, so the whole number
    // nearest it (halves to even) comes without a library call, and with the
    // quotient's sign, as std::nearbyint's does (an x of -0 after the
    // remainder keeps its sign through r).
    const double q = x * kInvPio2;
    const double fn = std::copysign(nearestWholeBelow2To52(q), q);
    double r = x - fn * kPio2_1;
    double w = fn * kPio2_1t;
    y0 = r - w;
    const int e = exponentOf(x);
    if (e - exponentOf(y0) > 16) {
        double t = r;
        w = fn * kPio2_2;
        r = t - w;
        w = fn * kPio2_2t - ((t - r) - w);
        y0 = r - w;
        if (e - exponentOf(y0) > 49) {
            t = r;
            w = fn * kPio2_3;
            r = t - w;
            w = fn * kPio2_3t - ((t - r) - w);
            y0 = r - w;
        }
    }
    y1 = (r - y0) - w;
    return int(fn) & 3;  // n mod 4 for negative n too, in two's complement
}

constexpr double kPio4 = 7.85398163397448278999e-01;

// sin(n * pi/2 + y0 + y1); cos is sin a quarter turn on.
double sinOfQuadrant(int n, double y0, double y1) {
    switch (n & 3) {
        case 0: return kernelSin(y0, y1);
        case 1: return kernelCos(y0, y1);
        case 2: return -kernelSin(y0, y1);
        default: return -kernelCos(y0, y1);
    }
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= kPio4) return kernelSin(x, 0.0);
    double y0, y1;
    const int n = reduce(x, y0, y1);
    return sinOfQuadrant(n, y0, y1);
}

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= kPio4) return kernelCos(x, 0.0);
    double y0, y1;
    const int n = reduce(x, y0, y1);
    return sinOfQuadrant(n + 1, y0, y1);
}

SinCos sinCos(double x) {
    if (!std::isfinite(x)) return {x - x, x - x};
    if (std::fabs(x) <= kPio4) return {kernelSin(x, 0.0), kernelCos(x, 0.0)};
    double y0, y1;
    const int n = reduce(x, y0, y1);
    return {sinOfQuadrant(n, y0, y1), sinOfQuadrant(n + 1, y0, y1)};
}

double tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= kPio4) return kernelSin(x, 0.0) / kernelCos(x, 0.0);
    double y0, y1;
    const int n = reduce(x, y0, y1);
    const double s = kernelSin(y0, y1), c = kernelCos(y0, y1);
    return (n & 1) ? -c / s : s / c;
}

double atan(double x) {
    constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                  9.82793723247329054082e-01, 1.57079632679489655800e+00};
    constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                  1.39033110312309984516e-17, 6.12323399573676603587e-17};
    constexpr double kT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                             1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                             9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                             6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                             4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                             1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const double ax = std::fabs(x);
    if (ax >= 0x1p66) return x > 0 ? kAtanHi[3] + kAtanLo[3] : -kAtanHi[3] - kAtanLo[3];
    int id = -1;
    double t = x;
    if (ax < 0.4375) {
        if (ax < 0x1p-27) return x;
    } else if (ax < 1.1875) {
        if (ax < 0.6875) {
            id = 0;
            t = (2.0 * ax - 1.0) / (2.0 + ax);
        } else {
            id = 1;
            t = (ax - 1.0) / (ax + 1.0);
        }
    } else if (ax < 2.4375) {
        id = 2;
        t = (ax - 1.5) / (1.0 + 1.5 * ax);
    } else {
        id = 3;
        t = -1.0 / ax;
    }
    const double z = t * t;
    const double w = z * z;
    const double s1 = z * (kT[0] + w * (kT[2] + w * (kT[4] + w * (kT[6] + w * (kT[8] + w * kT[10])))));
    const double s2 = w * (kT[1] + w * (kT[3] + w * (kT[5] + w * (kT[7] + w * kT[9]))));
    if (id < 0) return t - t * (s1 + s2);
    const double r = kAtanHi[id] - ((t * (s1 + s2) - kAtanLo[id]) - t);
    return x < 0 ? -r : r;
}

double atan2(double y, double x) {
    constexpr double kPi = 3.1415926535897931160e+00, kPiLo = 1.2246467991473531772e-16;
    constexpr double kPio2 = 1.5707963267948965580e+00;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 1.0) return atan(y);
    const int m = (std::signbit(y) ? 1 : 0) | (std::signbit(x) ? 2 : 0);
    if (y == 0) {
        if (m < 2) return y;
        return m == 2 ? kPi : -kPi;
    }
    if (x == 0) return std::signbit(y) ? -kPio2 : kPio2;
    if (std::isinf(x)) {
        const double z = std::isinf(y) ? (m & 2 ? 3 * kPio2 / 2 : kPio2 / 2) : (m & 2 ? kPi : 0.0);
        return std::signbit(y) ? -z : z;
    }
    if (std::isinf(y)) return std::signbit(y) ? -kPio2 : kPio2;
    const int k = exponentOf(y) - exponentOf(x);
    double z;
    if (k > 60) z = kPio2 + 0.5 * kPiLo;
    else if ((m & 2) && k < -60) z = 0.0;
    else z = atan(std::fabs(y / x));
    switch (k > 60 ? (m & 1) : m) {
        case 0: return z;
        case 1: return -z;
        case 2: return kPi - (z - kPiLo);
        default: return (z - kPiLo) - kPi;
    }
}

}  // namespace numeric
