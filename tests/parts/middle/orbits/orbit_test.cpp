// The dot orbits: dot counts, the dot pixel, the whole part and its Esc key.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/page.h"
#include "parts/middle/orbits/orbit_dots.h"
#include "parts/middle/orbits/orbit_part.h"
#include "parts/middle/screen_recorder.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::MachineTest;
using testing_support::ScreenRecorder;

TEST(OrbitDots, CountRisesHoldsAndFalls) {
    struct Case {
        int t, n;
    };
    // On the falling side the count is 0.15 for each unit of t above 23000: 24000 gives 1000 *
    // 0.15 = 150, and 25000 meets the plateau of 300. Below 23000 the result is not held at zero,
    // so 22000 gives -150.
    for (const Case& c : {Case{32767, 0}, Case{32766, 0}, Case{31000, 192}, Case{30001, 300},
                          Case{30000, 300}, Case{25001, 300}, Case{25000, 300}, Case{24000, 150},
                          Case{23000, 0}, Case{22000, -150},
                          // Halves go to even with 0.15 as a double constant; a
                          // single-precision 0.15 would make them 5 and 149.
                          Case{23030, 4}, Case{23990, 148}}) {
        EXPECT_EQ(orbitDotCount(c.t), c.n) << c.t;
    }
}

class OrbitPart : public MachineTest {
  protected:
    // The colours run from 100 to 149, clear of the 28 and 9 counted later, so countColour finds
    // dot pixels only.
    void SetUp() override {
        MachineTest::SetUp();
        // A background without the dots' colours.
        for (int i = 0; i < 64000; ++i)
            BackPage.memory[std::size_t(i)] = std::uint8_t(100 + i % 50);
    }
    static int countColour(const std::vector<std::uint8_t>& screen, int colour) {
        return int(std::count(screen.begin(), screen.end(), std::uint8_t(colour)));
    }
};

TEST_F(OrbitPart, PlotDotTestsOnlyThatEachColumnIsPositive) {
    ScreenTarget = WorkPage;
    auto& clock = platform::machine().clock;
    const std::int64_t start = clock.nowPs();
    plotDot(1, 10, 7, 9);  // its left arm, in column 0, is left out
    plotDot(-3, 50, 7, 9);  // none of it
    plotDot(0, 80, 7, 9);  // only its right arm
    // The last position whose arms all stay on the page: the right one in column 319, the lower
    // one in row 199.
    plotDot(318, 198, 7, 9);
    // The clock tells how many pixels were written: four for the first dot, none for the second,
    // one for the third, whose centre and vertical arms stand in column 0, and five for the last.
    // A pixel left out must cost nothing.
    EXPECT_EQ(clock.nowPs() - start, (4 + 0 + 1 + 5) * ScreenTarget.pokeCostPs());
    const struct {
        int x, y, colour;
    } pixels[] = {
        {1, 10, 7}, {2, 10, 9}, {0, 10, 0}, {1, 9, 9}, {1, 11, 9},
        {317, 49, 0},  // -3 would land on the row above
        {1, 80, 9}, {0, 80, 0}, {0, 81, 0}, {318, 198, 7}, {319, 198, 9}, {318, 199, 9},
    };
    for (const auto& p : pixels) EXPECT_EQ(WorkPage.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(OrbitPart, RunsNearlyTenSecondsAndEndsOnTheBackground) {
    auto& m = platform::machine();
    ScreenRecorder recorder;
    const auto rising = recorder.at(1000);  // about 108 dots
    const auto full = recorder.at(5000);    // 300 dots
    orbitPart();

    EXPECT_NEAR(m.clock.nowMs(), 9770, 60);
    EXPECT_TRUE(
        std::equal(BackPage.memory.data(), BackPage.memory.data() + 64000, m.vga.video().data()));
    EXPECT_EQ(m.vga.dacEntry(28), (std::array<std::uint8_t, 3>{45, 45, 50}));
    EXPECT_EQ(m.vga.dacEntry(9), (std::array<std::uint8_t, 3>{30, 30, 60}));
    EXPECT_EQ(&ScreenTarget.block(), &WorkPage.memory);

    // Each dot is a centre and four arms; later dots may cover earlier ones.
    const auto& few = recorder.shot(rising).screen;
    const auto& all = recorder.shot(full).screen;
    // A dot has one centre, so the dot count is the upper limit; the lower limit leaves room for
    // centres hidden under later dots.
    EXPECT_GT(countColour(few, 28), 80);
    EXPECT_LE(countColour(few, 28), 110);
    EXPECT_GT(countColour(all, 28), 240);
    EXPECT_LE(countColour(all, 28), 300);
    // Four arms to a centre would give a ratio of 4; overlaps bring it down, hence the factor 3.
    EXPECT_GT(countColour(all, 9), 3 * countColour(all, 28));
}

TEST_F(OrbitPart, EscEndsThePartAfterTheFrameInWhichItIsRead) {
    auto& m = platform::machine();
    m.keyboard.push({27, 1});
    orbitPart();
    // With Esc already waiting the part runs a single frame, and that time becomes the yardstick
    // for the second run.
    const double one_frame = m.clock.nowMs();
    EXPECT_LT(one_frame, 30);

    // Any other key is read and ignored: Esc behind it ends the second frame.
    testing_support::startMachine();
    m.keyboard.push({'a', 30});
    m.keyboard.push({27, 1});
    orbitPart();
    // One key is read per frame: 'a' in the first, Esc in the second, so about two frames pass.
    // The reading is used without a start time, so it relies on the restart setting the clock
    // back.
    EXPECT_GT(m.clock.nowMs(), 1.5 * one_frame);
    EXPECT_LT(m.clock.nowMs(), 2.5 * one_frame);
    EXPECT_EQ(m.keyboard.size(), 0);
}

TEST(OrbitKeys, EscFromTheCommandLineEndsPartSevenAndPartEightFollows) {
    testing_support::TempDir dir;
    const auto run = testing_support::runDemo(
        {"--headless", "--trace", "t.jsonl", "--keys", "3:esc", "WARP", "7"}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // An event that never turns up leaves its -1, which makes the checks below fail.
    double part7_end = -1, part8_start = -1, part8_end = -1;
    for (const auto& line : testing_support::traceLines(dir.path() / "t.jsonl")) {
        // This reads the number behind the first colon, so the time has to be the first field of a
        // trace line.
        const auto ms = std::stod(line.substr(line.find(':') + 1));
        const auto event = testing_support::eventOf(line);
        if (line.find("\"part\":7,") != std::string::npos && event == "part_end") part7_end = ms;
        if (line.find("\"part\":8,") != std::string::npos && event == "part_start")
            part8_start = ms;
        if (line.find("\"part\":8,") != std::string::npos && event == "part_end") part8_end = ms;
    }
    EXPECT_GE(part7_end, 3000);
    EXPECT_LT(part7_end, 3050);
    EXPECT_EQ(part8_start, part7_end);
    // This is the full length of part 8, so the Esc that ended part 7 must not reach it as well.
    EXPECT_NEAR(part8_end - part8_start, 3420, 60);
}

}  // namespace
