// Pages, block copies and the two page drawing routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/page.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/undrawn_frame.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class PageDrawing : public testing_support::MachineTest {
protected:
    void SetUp() override {
        testing_support::MachineTest::SetUp();
        ScreenTarget = WorkPage;
    }
    Points drawn(int colour) const {
        Points p;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (WorkPage.pixel(x, y) == colour) p.insert({x, y});
        return p;
    }
    bool outsideUntouched() const {
        for (std::size_t i = 64000; i < 65536; ++i)
            if (WorkPage.memory[i] != 0) return false;
        return true;
    }
};

struct LineCase {
    int x1, y1, x2, y2;
    Points expected;
};

TEST_F(PageDrawing, PageLineWalksExactlyThesePoints) {
    const LineCase cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {5, 5, 5, 5, {{5, 5}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {1, 4, 0, 0, {{1, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        {319, 199, 316, 199, {{316, 199}, {317, 199}, {318, 199}, {319, 199}}},
    };
    for (const LineCase& c : cases) {
        WorkPage.clear();
        pageLine(std::int16_t(c.x1), std::int16_t(c.y1), std::int16_t(c.x2), std::int16_t(c.y2), 7);
        EXPECT_EQ(drawn(7), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(PageDrawing, PageLineSkipsPixelsOffThePage) {
    pageLine(-10, 100, 330, 100, 3);
    const Points p = drawn(3);
    EXPECT_EQ(p.size(), 320u);
    EXPECT_TRUE(p.count({0, 100}) && p.count({319, 100}));
    pageLine(-50, -50, 400, 300, 4);
    EXPECT_TRUE(outsideUntouched());
}

// A byte of RAM per pixel that lands on the page, whichever way the line is walked.
TEST_F(PageDrawing, ChargesOnePokePerPixelOnThePage) {
    struct ChargeCase {
        int x1, y1, x2, y2;
        std::int64_t pixels;
    };
    const ChargeCase cases[] = {{10, 10, 200, 50, 191}, {5, 190, 0, 199, 10}, {-10, 100, 330, 100, 320}, {-5, -5, -1, -9, 0}};
    const std::int64_t each = platform::machine().cost().ram_byte_copied;
    ASSERT_GT(each, 0);
    for (const ChargeCase& c : cases) {
        const std::int64_t before = platform::machine().clock.nowPs();
        pageLine(std::int16_t(c.x1), std::int16_t(c.y1), std::int16_t(c.x2), std::int16_t(c.y2), 2);
        EXPECT_EQ(platform::machine().clock.nowPs() - before, c.pixels * each) << c.x1 << "," << c.y1;
    }
    const std::int64_t before = platform::machine().clock.nowPs();
    clippedBox(40, 10, 60, 20, 5);
    EXPECT_EQ(platform::machine().clock.nowPs() - before, 9 * 11 * each);
}

// The walk point by point, testing each point, as the line is defined.
std::vector<std::uint8_t> walkedLine(int x1, int y1, int x2, int y2, std::uint8_t colour,
                                     std::int64_t& written) {
    std::vector<std::uint8_t> page(65536, 0);
    const int dx = x2 - x1, dy = y2 - y1;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const bool steep = std::abs(dy) >= std::abs(dx);
    const int longer = steep ? std::abs(dy) : std::abs(dx);
    const int shorter = steep ? std::abs(dx) : std::abs(dy);
    int error = longer / 2, x = x1, y = y1;
    written = 0;
    for (int i = 0; i <= longer; ++i) {
        if (x >= 0 && x < 320 && y >= 0 && y < 200) {
            page[std::size_t(y * 320 + x)] = colour;
            ++written;
        }
        error += shorter;
        if (error > longer) {
            error -= longer, x += sx, y += sy;
        } else {
            x += steep ? 0 : sx, y += steep ? sy : 0;
        }
    }
    return page;
}

// Lines that start, end or only pass off the page, in every direction and at
// the far ends of the coordinates' range: the drawn pixels and the charge of
// pageLine, drawn and in a frame nobody sees, are those of the walk.
TEST_F(PageDrawing, ClippedLinesDrawAndChargeThePointsOfTheWalk) {
    std::vector<std::array<int, 4>> lines = {
        {-10, 100, 330, 100}, {100, -10, 100, 250}, {-50, -50, 400, 300}, {400, 300, -50, -50},
        {-32768, -32768, 32767, 32767}, {32767, -32768, -32768, 32767}, {-32768, 5, 32767, 6},
        {319, 0, 321, -1000}, {0, 199, -1, 200}, {-1, -1, -1, -1}, {10, 10, 10, 10},
        {-3, 50, 400, 52}, {160, 100, 4790, 4800}, {-5, -5, -1, -9}, {319, 199, 320, 200},
        {-700, 90, 700, 110},
    };
    std::uint32_t state = 12345;
    auto next = [&state](int lo, int hi) {
        state = state * 1103515245u + 12345u;
        return lo + int((state >> 8) % std::uint32_t(hi - lo + 1));
    };
    for (int n = 0; n < 3000; ++n) {
        const int reach = n % 3 == 0 ? 2000 : 450;
        const int x1 = next(-reach, reach), y1 = next(-reach, reach);
        lines.push_back({x1, y1, next(-reach, reach), next(-reach, reach)});
    }
    const std::int64_t each = platform::machine().cost().ram_byte_copied;
    auto& clock = platform::machine().clock;
    for (const auto& l : lines) {
        const auto x1 = std::int16_t(l[0]), y1 = std::int16_t(l[1]);
        const auto x2 = std::int16_t(l[2]), y2 = std::int16_t(l[3]);
        SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) +
                     "," + std::to_string(y2));
        std::int64_t written = 0;
        const std::vector<std::uint8_t> expected = walkedLine(x1, y1, x2, y2, 6, written);
        WorkPage.clear();
        std::int64_t before = clock.nowPs();
        pageLine(x1, y1, x2, y2, 6);
        EXPECT_EQ(clock.nowPs() - before, written * each);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), WorkPage.memory.data()));
        WorkPage.clear();
        before = clock.nowPs();
        testing_support::drawUnseen([&] { pageLine(x1, y1, x2, y2, 6); });
        EXPECT_EQ(clock.nowPs() - before, written * each);
        EXPECT_EQ(std::count(WorkPage.memory.data(), WorkPage.memory.data() + 65536, 0), 65536);
    }
}

TEST(OpaqueRow, CopiesAllButZeroBytesAndCountsThem) {
    std::uint8_t source[70] = {}, target[70];
    std::fill(std::begin(target), std::end(target), std::uint8_t(1));
    int expected = 0;
    for (int i = 0; i < 70; i += 3) source[i] = std::uint8_t(i + 2), ++expected;
    EXPECT_EQ(copyOpaqueRow(source, target, 70), expected);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(target[i], i % 3 == 0 ? i + 2 : 1) << i;
    EXPECT_EQ(copyOpaqueRow(source, target, 0), 0);
}

struct BoxCase {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // left > right: nothing drawn
};

TEST_F(PageDrawing, ClippedBoxKeepsColumnsBelow52Untouched) {
    const BoxCase cases[] = {
        {40, 10, 60, 20, 52, 10, 60, 20},
        {0, 0, 51, 199, 1, 0, 0, 0},
        {300, -5, 400, 3, 300, 0, 319, 3},
        {52, 0, 52, 0, 52, 0, 52, 0},
        {60, 10, 55, 20, 1, 0, 0, 0},
    };
    for (const BoxCase& c : cases) {
        WorkPage.clear();
        clippedBox(std::int16_t(c.x1), std::int16_t(c.y1), std::int16_t(c.x2), std::int16_t(c.y2), 5);
        Points expected;
        for (int y = c.top; c.left <= c.right && y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x) expected.insert({x, y});
        EXPECT_EQ(drawn(5), expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

class BlockCopy : public testing_support::MachineTest {};

TEST_F(BlockCopy, ForwardOverlapBelowScrollsAndAboveRepeats) {
    for (int i = 0; i < 64000; ++i) BackPage.memory[i] = std::uint8_t(i / 320);
    blockCopy(BackPage.at(320), BackPage.at(0), 63680, 0);
    for (int y = 0; y < 199; ++y) EXPECT_EQ(BackPage.pixel(0, y), y + 1);
    EXPECT_EQ(BackPage.pixel(5, 199), 199);

    for (int i = 0; i < 8; ++i) WorkPage.memory[i] = std::uint8_t(i + 1);
    blockCopy(WorkPage.at(0), WorkPage.at(2), 6, 0);  // repeats the first two bytes
    const std::uint8_t expected[] = {1, 2, 1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WorkPage.memory[i], expected[i]) << i;
}

TEST_F(BlockCopy, BackwardCopiesDownFromTheLastBytes) {
    for (int i = 0; i < 8; ++i) WorkPage.memory[i] = std::uint8_t(i + 1);
    blockCopy(WorkPage.at(5), WorkPage.at(7), 6, 1);
    const std::uint8_t expected[] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WorkPage.memory[i], expected[i]) << i;
}

TEST_F(BlockCopy, CountZeroCopiesNothingAndAPageReachesTheScreen) {
    WorkPage.memory[0] = 9;
    blockCopy(WorkPage.at(0), screenAt(0), 0, 0);
    EXPECT_EQ(screenMemory()[0], 0);
    for (int i = 0; i < 64000; ++i) WorkPage.memory[i] = std::uint8_t(i);
    blockCopy(WorkPage.at(0), screenAt(0), 64000, 0);
    EXPECT_EQ(screenMemory()[63999], std::uint8_t(63999));
}

TEST_F(BlockCopy, ARangeLeavingItsBlockIsARuntimeErrorAndCopiesNothing) {
    PictureA.pixels.reset(100);
    PictureA.pixels[0] = 1;
    EXPECT_THROW(blockCopy(PictureA.row(0), WorkPage.at(0), 101, 0), platform::RuntimeError);
    EXPECT_EQ(WorkPage.memory[0], 0);
    EXPECT_THROW(blockCopy(WorkPage.at(65000), BackPage.at(0), 1000, 0), platform::RuntimeError);
    EXPECT_THROW(blockCopy(WorkPage.at(-1), BackPage.at(0), 1, 0), platform::RuntimeError);
    EXPECT_THROW(blockCopy(WorkPage.at(3), BackPage.at(3), 5, 1), platform::RuntimeError);
    EXPECT_NO_THROW(blockCopy(WorkPage.at(65535), BackPage.at(0), 1, 0));
}

}  // namespace
