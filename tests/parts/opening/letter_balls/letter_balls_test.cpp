// The letter balls leave P R E S E N T S standing in white; the fades that
// follow turn every attribute in use white.
#include <gtest/gtest.h>

#include "parts/opening/letter_balls/letter_ball_table.h"
#include "parts/opening/opening_fixture.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/strokes.h"

namespace {

using opening_test::dac;
using opening_test::Rgb;

using LetterBalls = opening_test::HiresTest;

TEST_F(LetterBalls, LeaveEveryLetterAtRestInWhite) {
    letterBallsScene();
    // The solid strokes of each letter, checked pixel by pixel: a later
    // ball's erasing fill must not have eaten into an earlier letter.
    for (const LetterBall& ball : kLetterBalls) {
        for (const Stroke& s : ball.letter) {
            if (s.kind == Stroke::Kind::FilledBox) {
                const int area = (s.x2 - s.x1 + 1) * (s.y2 - s.y1 + 1);
                EXPECT_EQ(opening_test::pixelsOf(15, s.x1, s.y1, s.x2, s.y2), area) << s.x1;
            } else if (s.kind == Stroke::Kind::Line) {
                EXPECT_EQ(platform::machine().vga.hiresPixel(s.x1, s.y1), 15)
                    << s.x1 << "," << s.y1;
                EXPECT_EQ(platform::machine().vga.hiresPixel(s.x2, s.y2), 15)
                    << s.x2 << "," << s.y2;
            }
        }
    }
    // No ball is left standing: above the letters (y < 300) all is black.
    EXPECT_EQ(opening_test::pixelsOf(15, 0, 0, 639, 299), 0);
}

TEST(WhiteFades, DarkAttributesKeepARaisedComponentOf48To63) {
    testing_support::startMachine();
    setDisplayMode(DisplayMode::Graphics640x480);
    struct Case {
        int level, raised;
    };
    const Case cases[] = {{1, 48}, {3, 48}, {4, 49}, {31, 55}, {62, 63}, {63, 63}};
    for (const Case& c : cases) {
        whitenDarkAttributes(c.level);
        const std::uint8_t l = std::uint8_t(c.level), m = std::uint8_t(c.raised);
        EXPECT_EQ(dac(1), (Rgb{m, l, l})) << c.level;
        EXPECT_EQ(dac(2), (Rgb{l, m, l})) << c.level;
        EXPECT_EQ(dac(4), (Rgb{l, l, m})) << c.level;
    }
}

TEST(WhiteFades, EndWithEveryAttributeInUseWhiteAfterBusyWaitedSteps) {
    testing_support::startMachine();
    setDisplayMode(DisplayMode::Graphics640x480);
    const double start = platform::machine().clock.nowMs();
    fadeEverythingToWhite();
    const double took = platform::machine().clock.nowMs() - start;
    for (int attribute : {0, 1, 2, 4, 9, 10, 12, 15}) {
        EXPECT_EQ(dac(attribute), (Rgb{63, 63, 63})) << attribute;
    }
    // 3 x 63 steps, each followed by 20,000 empty iterations.
    const double spin_ms = platform::machine().cost().spin_iteration * 20000.0 * 189 / 1e9;
    EXPECT_GE(took, spin_ms);
    EXPECT_LT(took, spin_ms + 5);
}

}  // namespace
