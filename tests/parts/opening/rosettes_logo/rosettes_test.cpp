// The three logo rosettes: which circles are bright, where they stand.
#include "parts/opening/rosettes_logo/rosettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every circle of the three rosettes, in drawing order.
std::vector<RosetteCircle> allCircles() {
    std::vector<RosetteCircle> circles;
    // The counter starts at 0 once and is not reset between rosettes, so each last_circle is
    // compared with a running total over all three.
    RosetteState state{0, 0, 0, 0};
    for (const Rosette& r : kRosettes) {
        state.x = r.start_x, state.y = r.start_y, state.heading = 90;
        // The body runs before the test, so a circle is drawn even when the counter already equals
        // last_circle; the loop ends only on an exact match.
        do circles.push_back(nextRosetteCircle(state, r));
        while (state.counter != r.last_circle);
    }
    return circles;
}

TEST(Rosettes, EverySixteenthCircleCountedOverAllThreeIsBright) {
    const auto circles = allCircles();
    // Stops here on a wrong size, because the loops below index up to 599.
    ASSERT_EQ(circles.size(), 600u);
    struct Expected {
        int bright_attribute, dark_attribute, bright_count, first_bright;
    };
    // Multiples of 16 up to 200 number 12 (16 to 192), from 201 to 400 number 13 (208 to 400), and
    // from 401 to 600 number 12 (416 to 592).
    const Expected expected[3] = {{12, 4, 12, 16}, {10, 2, 13, 208}, {9, 1, 12, 416}};
    for (int r = 0; r < 3; ++r) {
        int bright = 0, first = 0;
        for (int i = r * 200; i < (r + 1) * 200; ++i) {
            const int attribute = circles[i].attribute;
            ASSERT_TRUE(attribute == expected[r].bright_attribute ||
                        attribute == expected[r].dark_attribute);
            if (attribute == expected[r].bright_attribute) {
                ++bright;
                // Circle numbers count from 1, so 0 can mean that no bright one was found yet.
                if (first == 0) first = i + 1;
                EXPECT_EQ((i + 1) % 16, 0) << "circle " << i + 1;
            }
        }
        EXPECT_EQ(bright, expected[r].bright_count) << "rosette " << r + 1;
        EXPECT_EQ(first, expected[r].first_bright) << "rosette " << r + 1;
    }
}

TEST(Rosettes, EachStartsOnItsCentreAndRepeatsTheFirstShapeFurtherRight) {
    const auto circles = allCircles();
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(circles[r * 200].x, 80 + 200 * r);
        EXPECT_EQ(circles[r * 200].y, 190);
    }
    // The heading starts again at exactly 90, so the circles repeat pixel for pixel.
    for (int i = 0; i < 200; ++i) {
        for (int r = 1; r < 3; ++r) {
            EXPECT_EQ(circles[r * 200 + i].x, circles[i].x + 200 * r) << i;
            EXPECT_EQ(circles[r * 200 + i].y, circles[i].y) << i;
        }
    }
}

TEST(Rosettes, FirstRosetteSurroundsTheFirstLogoCell) {
    const auto circles = allCircles();
    int left = 1000, right = -1000, top = 1000, bottom = -1000;
    for (int i = 0; i < 200; ++i) {
        // Each position is widened by 40 pixels per side, so a left edge of 22 means a smallest x
        // of 62.
        left = std::min(left, circles[i].x - 40), right = std::max(right, circles[i].x + 40);
        top = std::min(top, circles[i].y - 40), bottom = std::max(bottom, circles[i].y + 40);
    }
    EXPECT_NEAR(left, 22, 3);
    EXPECT_NEAR(right, 194, 3);
    EXPECT_NEAR(top, 141, 3);
    EXPECT_NEAR(bottom, 312, 3);
}

}  // namespace
