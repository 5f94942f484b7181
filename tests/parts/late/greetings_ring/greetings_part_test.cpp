// Show part 13 as a whole: what it leaves, how long it runs, keys and bad pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/draw.h"
#include "display/page.h"
#include "driver/show_driver.h"
#include "parts/late/greetings_ring/greetings_fixture.h"
#include "parts/late/greetings_ring/greetings_ring_part.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_state.h"
#include "support/machine_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::msOf;

using namespace greetings_testing;
using platform::machine;
using testing_support::Ending;

// Each window runs until a sub-frame starts with channel 1, set to 100, down
// to 17 ms or less, and finishes that sub-frame: at least 83 ticks, at most
// two sub-frames more. A sub-frame is at least its two page copies.
constexpr double kWindowMinMs = 83 * 0.999;
double subFrameMs() {
    const auto& cost = platform::defaultCostProfile();
    return 64000.0 * double(cost.ram_byte_copied + cost.video_byte_written) / 1e9;
}
double windowMaxMs() {
    return kWindowMinMs + 2 * (subFrameMs() + 1);
}

class GreetingsPart : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::startMachine(platform::defaultCostProfile(), dir.path());
        writeRingPicture(dir.path());
        testing_support::writeGlyphSheet(dir.path());
    }
    testing_support::TempDir dir;
};

TEST_F(GreetingsPart, Runs343WindowsAndLeavesTheColoursAndABlackBackPage) {
    writeMarkerSheet(dir.path(), '!');
    BackPage.memory.fill(9);
    greetingsRingPart();
    const double ms = machine().clock.nowMs();
    EXPECT_GE(ms, 343 * kWindowMinMs);
    EXPECT_LE(ms, 343 * windowMaxMs());
    // The last window holds only the final "!", at its first position: turned
    // to about 1.6 radians, just left of straight down (the next position
    // would be at 1.8, the window before it would show it there).
    int marks = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (WorkPage.pixel(x, y) != kMarker + 80) continue;
            ++marks;
            EXPECT_GE(x, 150);
            EXPECT_LE(x, 158);
            EXPECT_GE(y, 140);
        }
    }
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(std::all_of(BackPage.memory.data(), BackPage.memory.data() + 64000,
                            [](std::uint8_t v) { return v == 0; }));
    EXPECT_EQ(PictureA.width, 1);
    EXPECT_EQ(FontPicture.width, 1);
    // Colours 0..79 from the figure picture, 80..95 the sheet's (4n / 4 = n).
    for (int c : {0, 1, 40, 79}) {
        const auto e = machine().vga.dacEntry(c);
        EXPECT_EQ(e[0], c % 64);
        EXPECT_EQ(e[1], 63 - c % 64);
        EXPECT_EQ(e[2], c % 64 / 2);
    }
    for (int k = 0; k < 16; ++k) EXPECT_EQ(machine().vga.dacEntry(80 + k)[0], k);
}

TEST_F(GreetingsPart, AKeyEndsThePartAfterTheFirstWindowAndIsConsumed) {
    machine().keyboard.push({'a', 0x1E});
    greetingsRingPart();
    const double ms = machine().clock.nowMs();
    EXPECT_GE(ms, kWindowMinMs);
    EXPECT_LE(ms, windowMaxMs() + subFrameMs());  // and the part's clearScreen
    EXPECT_EQ(pollKey(), "");
    EXPECT_EQ(PictureA.width, 1);
    EXPECT_EQ(FontPicture.width, 1);
}

struct RingEnd {
    std::int64_t at_ps;
    std::vector<std::uint8_t> screen;
};

class GreetingsPartUnseen : public GreetingsPart, public ::testing::WithParamInterface<bool> {
  protected:
    RingEnd run(platform::SyncHook* hook) {
        testing_support::startMachine(platform::defaultCostProfile(), dir.path());
        if (GetParam()) machine().keyboard.push({'a', 0x1E});
        machine().clock.setHook(hook);
        greetingsRingPart();
        machine().clock.setHook(nullptr);
        const std::uint8_t* screen = screenMemory().data();
        return {machine().clock.nowPs(), {screen, screen + 64000}};
    }
};

// Nobody looking, the part ends when and on what it ends drawing every
// sub-frame: after all its windows, or after the first when a key waits.
TEST_P(GreetingsPartUnseen, EndsAtTheSameTimeOnTheSameScreen) {
    const RingEnd drawn = run(nullptr);
    NobodyLooks nobody;
    const RingEnd unseen = run(&nobody);
    EXPECT_EQ(unseen.at_ps, drawn.at_ps);
    EXPECT_TRUE(unseen.screen == drawn.screen);
}

INSTANTIATE_TEST_SUITE_P(KeyWaiting, GreetingsPartUnseen, ::testing::Bool());

// Start-up from a fresh machine at part 13; returns how the show ended.
Ending startAtPart13(const std::filesystem::path& assets) {
    testing_support::startMachine(platform::defaultCostProfile(), assets);
    CountdownTimer::resetState();  // showStart installs the timer itself
    machine().timer.reset();
    return testing_support::runUntilEnd([] { showStart("WARP C"); });
}

struct BadPictures {
    const char* what;
    int ring_width, ring_height;  // 0: no figure picture at all
    int sheet_width, sheet_height;
};

class GreetingsBadPictures : public ::testing::TestWithParam<BadPictures> {};

TEST_P(GreetingsBadPictures, EndInTheSignOffScreen) {
    const BadPictures p = GetParam();
    testing_support::TempDir dir;
    if (p.ring_width > 0) writeRingPicture(dir.path(), p.ring_width, p.ring_height);
    std::uint8_t palette[48] = {};
    testing_support::writeFile(
        dir.path() / "ARTDI012.PCX",
        testing_support::pcx16(
            p.sheet_width, p.sheet_height,
            std::vector<std::uint8_t>(std::size_t(p.sheet_width * p.sheet_height)), palette));
    EXPECT_EQ(startAtPart13(dir.path()), Ending::SignOff) << p.what;
    EXPECT_EQ(machine().vga.mode(), platform::VideoMode::Text);
    EXPECT_FALSE(CountdownTimer::installed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GreetingsBadPictures,
    ::testing::Values(BadPictures{"no figure picture", 0, 0, 312, 48},
                      BadPictures{"figure data shorter than 320-pixel rows", 200, 200, 312, 48},
                      BadPictures{"no room for the blink patch", 320, 60, 312, 48},
                      BadPictures{"sheet without the lower-case rows", 320, 90, 312, 30}));

TEST(GreetingsPartRun, GoodPicturesRunOnThroughTheFinaleToQuit) {
    testing_support::TempDir dir;
    writeRingPicture(dir.path());
    testing_support::writeGlyphSheet(dir.path());
    EXPECT_EQ(startAtPart13(dir.path()), Ending::Quit);
}

// The built program with its own pictures: a key pressed 5 s into part 13.
TEST(GreetingsPartRun, AKeyFromTheCommandLineEndsTheRingAndTheFinaleFollows) {
    testing_support::TempDir dir;
    const auto trace = dir.path() / "t.jsonl";
    const auto run = testing_support::runDemo(
        {"--headless", "--trace", trace.string(), "--keys", "5:a", "WARP", "C"}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    double start13 = -1, end13 = -1, end14 = -1;
    std::string last;
    for (const std::string& line : testing_support::traceLines(trace)) {
        const std::string event = testing_support::eventOf(line);
        if (line.find("\"part\":13") != std::string::npos && event == "part_start")
            start13 = msOf(line);
        if (line.find("\"part\":13") != std::string::npos && event == "part_end")
            end13 = msOf(line);
        if (line.find("\"part\":14") != std::string::npos && event == "part_end")
            end14 = msOf(line);
        last = event;
    }
    EXPECT_GE(end13 - start13, 5000);
    EXPECT_LE(end13 - start13, 5000 + windowMaxMs());
    EXPECT_NEAR(end14 - end13, 14800, 14800 * 0.02);
    EXPECT_EQ(last, "quit");
}

}  // namespace
