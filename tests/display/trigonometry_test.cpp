// The show's own trigonometry, against the C library's: within one unit in
// the last place (two for the tangent, a quotient of two), over the angles the
// parts use and beyond; NaN, infinities and signed zeros where the quadrant
// hangs on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "display/trigonometry.h"

namespace {

std::int64_t ulpsApart(double a, double b) {
    if (a == b) return 0;
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    if (ia < 0) ia = std::numeric_limits<std::int64_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<std::int64_t>::min() - ib;
    return ia > ib ? ia - ib : ib - ia;
}

constexpr double kQuarter = 0.7853981633974484;  // just above pi/4, where the reduction starts

struct Function {
    const char* name;
    double (*ours)(double);
    double (*reference)(double);
    std::int64_t max_ulps;
};

const Function kFunctions[] = {
    {"sin", numeric::sin, [](double x) { return std::sin(x); }, 1},
    {"cos", numeric::cos, [](double x) { return std::cos(x); }, 1},
    {"tan", numeric::tan, [](double x) { return std::tan(x); }, 2},
    {"atan", numeric::atan, [](double x) { return std::atan(x); }, 1},
};

TEST(Trigonometry, WithinAnUlpOfTheLibraryOverEveryRange) {
    std::mt19937_64 random(14);
    for (const double range : {0.8, 6.3, 1e3, 1e5}) {
        std::uniform_real_distribution<double> angle(-range, range);
        for (int i = 0; i < 50'000; ++i) {
            const double x = angle(random), y = angle(random);
            for (const Function& f : kFunctions) {
                ASSERT_LE(ulpsApart(f.ours(x), f.reference(x)), f.max_ulps) << f.name << "(" << x << ")";
            }
            ASSERT_LE(ulpsApart(numeric::atan2(y, x), std::atan2(y, x)), 1) << "atan2(" << y << ", " << x << ")";
        }
    }
}

// Bit for bit, signed zeros and NaN included: callers may take either form.
TEST(Trigonometry, SinCosGivesExactlySinAndCos) {
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937_64 random(15);
    std::vector<double> angles = {0.0, -0.0, 1e-300, kQuarter, -kQuarter, 2 * kQuarter, 1e300, -1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (const double range : {0.8, 6.3, 1e3, 1e7}) {
        std::uniform_real_distribution<double> angle(-range, range);
        for (int i = 0; i < 20'000; ++i) angles.push_back(angle(random));
    }
    for (const double x : angles) {
        const numeric::SinCos both = numeric::sinCos(x);
        ASSERT_TRUE(same(both.sin, numeric::sin(x))) << "sin(" << x << ")";
        ASSERT_TRUE(same(both.cos, numeric::cos(x))) << "cos(" << x << ")";
    }
}

TEST(Trigonometry, TheShowsOwnConstantsAndQuarterTurns) {
    for (const double x : {0.0, 1e-9, 0.25, 0.785398163397448, 0.7853981633974484, 1.57, 3.14, 4.71, 6.28,
                           -1.57, -6.28, 12.56, 628.0, 1884.0 / 300}) {
        for (const Function& f : kFunctions) {
            EXPECT_LE(ulpsApart(f.ours(x), f.reference(x)), f.max_ulps) << f.name << "(" << x << ")";
        }
    }
}

TEST(Trigonometry, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::signbit(numeric::sin(-0.0)));
    EXPECT_EQ(numeric::cos(0.0), 1.0);
    for (const double x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(numeric::sin(x)));
        EXPECT_TRUE(std::isnan(numeric::cos(x)));
    }
    EXPECT_LE(std::fabs(numeric::sin(1e300)), 1.0);
    EXPECT_EQ(numeric::atan(inf), std::atan(inf));
    EXPECT_TRUE(std::isnan(numeric::atan2(nan, 1.0)));
    struct Case {
        double y, x;
    };
    for (const Case c : {Case{0.0, -1.0}, Case{-0.0, -1.0}, Case{-0.0, 1.0}, Case{1.0, 0.0}, Case{-1.0, -0.0},
                         Case{1.0, -inf}, Case{-1.0, inf}, Case{inf, inf}, Case{-inf, -inf}, Case{inf, 2.0},
                         Case{1e300, 1e-300}, Case{1e-300, -1e300}}) {
        const double ours = numeric::atan2(c.y, c.x), reference = std::atan2(c.y, c.x);
        EXPECT_LE(ulpsApart(ours, reference), 1) << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_EQ(std::signbit(ours), std::signbit(reference)) << "atan2(" << c.y << ", " << c.x << ")";
    }
}

}  // namespace
