// The rosettes and logo scene: what it leaves on the screen and in the colours.
#include <gtest/gtest.h>

#include "parts/opening/opening_fixture.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/zb3_logo.h"

namespace {

using opening_test::dac;
using opening_test::Rgb;

class LogoScene : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        testing_support::MachineTest::SetUp();
        openingStartUp();
        rosettesAndLogoScene();
    }
    void TearDown() override { releaseOpeningTables(); }
};

TEST_F(LogoScene, LeavesTheRosetteColoursFadedInAndTheRestStandard) {
    struct Case {
        int attribute;
        Rgb rgb;
    };
    const Case cases[] = {
        {1, {0, 0, 45}},  {2, {0, 45, 0}},   {4, {45, 0, 0}},    {9, {0, 0, 63}},
        {10, {0, 63, 0}}, {12, {63, 0, 0}},  {15, {63, 63, 63}}, {0, {0, 0, 0}},
        {3, {0, 42, 42}}, {7, {42, 42, 42}}, {8, {21, 21, 21}},  {13, {63, 21, 63}},
    };
    for (const Case& c : cases) EXPECT_EQ(dac(c.attribute), c.rgb) << "attribute " << c.attribute;
}

// Points on the middle line of every band between a core and its outline, and
// the white centres of the crescents. A band that leaked went black in the
// background fill; a closed one keeps its white and the rosette lines in it.
struct Probe {
    int x, y;
};
const Probe kBandProbes[] = {
    {97, 162},  {62, 173},  {97, 283},  {133, 272},                          // glyph 1 bars
    {307, 160}, {277, 190}, {337, 190}, {307, 281}, {277, 251}, {337, 251},  // glyph 2 discs
    {505, 163}, {540, 198}, {505, 275}, {540, 240}, {505, 198}, {505, 240},  // glyph 3 crescents
};

TEST_F(LogoScene, TheBandsAroundTheGlyphsStayClosed) {
    for (const Probe& p : kBandProbes) {
        EXPECT_NE(platform::machine().vga.hiresPixel(p.x, p.y), 0) << p.x << ", " << p.y;
    }
    for (const LogoCell& cell : kLogoCells) {
        EXPECT_GT(opening_test::pixelsOf(15, cell.x1, cell.y1, cell.x2, cell.y2), 200)
            << "white left in the cell at " << cell.x1;
    }
}

TEST_F(LogoScene, EverythingOutsideTheLogoCellsIsBlack) {
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool in_cell = false;
            for (const LogoCell& c : kLogoCells) {
                in_cell = in_cell || (x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2);
            }
            if (!in_cell) lit += platform::machine().vga.hiresPixel(x, y) != 0;
        }
    }
    EXPECT_EQ(lit, 0);
}

// The slides need black margins on the trailing sides of each cell.
TEST_F(LogoScene, EachGlyphKeepsItsTrailingMarginsBlack) {
    struct Margin {
        int x1, y1, x2, y2;
    };
    const Margin margins[] = {
        {55, 155, 57, 290},   {55, 287, 140, 290},   // glyph 1: 3 left, 4 bottom
        {270, 287, 345, 290},                        // glyph 2: 4 bottom
        {548, 155, 550, 290}, {465, 287, 550, 290},  // glyph 3: 3 right, 4 bottom
    };
    for (const Margin& m : margins) {
        EXPECT_EQ(opening_test::pixelsOf(0, m.x1, m.y1, m.x2, m.y2),
                  (m.x2 - m.x1 + 1) * (m.y2 - m.y1 + 1))
            << m.x1 << ", " << m.y1;
    }
}

}  // namespace
