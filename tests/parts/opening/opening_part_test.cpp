// Show part 1 from start to end: the title card it leaves, the tables it frees.
#include "parts/opening/opening_part.h"

#include <gtest/gtest.h>

#include "display/display.h"
#include "parts/opening/opening_fixture.h"
#include "parts/opening/opening_tables.h"

namespace {

using opening_test::dac;
using opening_test::pixelsOf;
using opening_test::Rgb;

class OpeningPart : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        testing_support::MachineTest::SetUp();
        openingPart();
    }
};

TEST_F(OpeningPart, LeavesTheTitleCardInTheDefaultPalette) {
    EXPECT_EQ(currentDisplayMode(), DisplayMode::Graphics640x480);
    const Rgb defaults[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dac(i), defaults[i]) << i;

    // White everywhere but the black title strokes and the numeral's magentas.
    const int black = pixelsOf(0, 0, 0, 639, 479), light = pixelsOf(13, 0, 0, 639, 479),
              dark = pixelsOf(5, 0, 0, 639, 479);
    EXPECT_EQ(pixelsOf(15, 0, 0, 639, 479) + black + light + dark, 640 * 480);
    EXPECT_EQ(pixelsOf(0, 110, 180, 420, 260), black) << "black only in the title cells";
    EXPECT_GT(black, 500);
    EXPECT_GT(light, 300);
    EXPECT_GT(dark, 100);
    EXPECT_EQ(pixelsOf(13, 420, 130, 540, 270) + pixelsOf(5, 420, 130, 540, 270), light + dark);
}

TEST_F(OpeningPart, DrawsEachTitleGlyphInsideItsCell) {
    struct Cell {
        int x1, y1, x2, y2;
    };
    const Cell cells[4] = {
        {110, 180, 185, 260}, {196, 185, 271, 255}, {280, 180, 355, 260}, {370, 183, 420, 257}};
    int inside = 0;
    for (const Cell& c : cells) {
        const int n = pixelsOf(0, c.x1, c.y1, c.x2, c.y2);
        EXPECT_GT(n, 100) << "glyph at " << c.x1;
        inside += n;
    }
    EXPECT_EQ(inside, pixelsOf(0, 0, 0, 639, 479));
}

TEST_F(OpeningPart, ReleasesItsTables) {
    EXPECT_TRUE(StarTable.empty());
    EXPECT_TRUE(AreaBuffers.empty());
}

}  // namespace
