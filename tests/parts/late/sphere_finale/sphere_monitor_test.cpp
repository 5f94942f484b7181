// The finale's monitor: steady, rolling and noise by the time left, and its frame.
#include "parts/late/sphere_finale/sphere_monitor.h"

#include <gtest/gtest.h>

#include "display/page.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"

namespace {

std::uint8_t pattern(int x, int y) {
    return std::uint8_t(40 + (x * 7 + y * 13) % 200);
}

// Box row `row` holds the shrunk row 4y of the frame, or keeps the pattern.
enum class Row { Source, Untouched };
struct RowCheck {
    int row;
    Row expect;
    int source_y;
};

struct MonitorCase {
    std::uint16_t t2;
    bool noise;
    std::vector<RowCheck> rows;
};

class SphereMonitor : public testing_support::MachineTest,
                      public ::testing::WithParamInterface<MonitorCase> {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ScreenTarget = WorkPage;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) WorkPage.memory[std::size_t(y * 320 + x)] = pattern(x, y);
    }
};

TEST_P(SphereMonitor, FillsTheBoxForTheTimeLeft) {
    const MonitorCase& c = GetParam();
    drawMonitor(c.t2);
    if (c.noise) {
        for (int y = 146; y < 195; ++y) {  // inside the frame
            for (int x = 236; x < 315; ++x) {
                ASSERT_GE(WorkPage.pixel(x, y), 16);
                ASSERT_LE(WorkPage.pixel(x, y), 30);
            }
        }
    }
    // Only source rows 4y < 145 are checked: they lie outside the box. The
    // frame covers the box's first row and column.
    for (const RowCheck& r : c.rows) {
        for (int x = 1; x < 80; ++x) {
            const std::uint8_t expected = r.expect == Row::Source ? pattern(4 * x, 4 * r.source_y)
                                                                  : pattern(235 + x, 145 + r.row);
            ASSERT_EQ(WorkPage.pixel(235 + x, 145 + r.row), expected)
                << "t2 " << c.t2 << " row " << r.row;
        }
    }
    for (int x = 235; x <= 315; ++x) {
        EXPECT_EQ(WorkPage.pixel(x, 145), 1);
        EXPECT_EQ(WorkPage.pixel(x, 195), 1);
    }
    for (int y = 145; y <= 195; ++y) {
        EXPECT_EQ(WorkPage.pixel(235, y), 1);
        EXPECT_EQ(WorkPage.pixel(315, y), 1);
    }
    EXPECT_EQ(WorkPage.pixel(316, 170), pattern(316, 170));
}

// Rolling places row y at (round(y + t2 / 10) mod 50): at 28000 and 24000 the
// offset is a multiple of 50; at 26990 rows move up by one; at 27995 the halves
// round to even, so rows pair up and the odd box rows keep what they held.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereMonitor,
    ::testing::Values(
        MonitorCase{
            28000, false, {{1, Row::Source, 1}, {20, Row::Source, 20}, {35, Row::Source, 35}}},
        MonitorCase{27999, false, {{2, Row::Source, 2}, {35, Row::Source, 35}}},
        MonitorCase{
            26990, false, {{49, Row::Source, 0}, {1, Row::Source, 2}, {34, Row::Source, 35}}},
        MonitorCase{
            27995, false, {{2, Row::Source, 3}, {3, Row::Untouched, 0}, {4, Row::Source, 5}}},
        MonitorCase{24000, false, {{3, Row::Source, 3}, {30, Row::Source, 30}}},
        MonitorCase{23999, true, {}}));

}  // namespace
