// The command line: normalisation, and which path each command line takes.
#include <gtest/gtest.h>

#include "driver/show_driver.h"
#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "stage/show_exit.h"
#include "support/machine_fixture.h"

namespace {

struct TailCase {
    std::string_view raw;
    const char* normalised;
};

class CommandTailNormalisation : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTailNormalisation, Normalises) {
    EXPECT_EQ(normaliseCommandTail(GetParam().raw), GetParam().normalised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTailNormalisation,
    ::testing::Values(TailCase{"", ""}, TailCase{"   warp 9", "WARP 9"},
                      TailCase{"\twarp", "\tWARP"},  // tabs are not skipped
                      TailCase{"warp 5 ", "WARP 5 "},  // trailing blanks are kept
                      TailCase{"abc\rdef", "ABC"}, TailCase{std::string_view("ab\0cd", 5), "AB"},
                      TailCase{"\xe9t\xe9", "\xe9T\xe9"}));

TEST(SignOffTexts, HaveTheirFixedLengths) {
    EXPECT_EQ(kSignOffLine.size(), 77u);
    EXPECT_EQ(kSignOffMotto.size(), 36u);
}

class SignOffScreen : public testing_support::MachineTest {};

TEST_F(SignOffScreen, ShowsTheLineAndTheRedMottoAndRemovesTheTimer) {
    EXPECT_EQ(testing_support::runUntilEnd([] { signOff(); }), testing_support::Ending::SignOff);
    const auto& vga = platform::machine().vga;
    EXPECT_EQ(vga.mode(), platform::VideoMode::Text);
    for (std::size_t i = 0; i < kSignOffLine.size(); ++i) {
        EXPECT_EQ(vga.textCell(0, int(i)).character, std::uint8_t(kSignOffLine[i]));
    }
    for (std::size_t i = 0; i < kSignOffMotto.size(); ++i) {
        EXPECT_EQ(vga.textCell(24, 22 + int(i)).character, std::uint8_t(kSignOffMotto[i]));
        EXPECT_EQ(vga.textCell(24, 22 + int(i)).attribute, 4);
    }
    EXPECT_EQ(vga.cursorRow(), 1);
    EXPECT_EQ(vga.cursorColumn(), 0);
    EXPECT_FALSE(CountdownTimer::installed());
}

// Start-up from a fresh machine; returns how the show ended.
testing_support::Ending start(std::string_view tail, const std::filesystem::path& assets) {
    testing_support::startMachine(platform::findCostProfile("unpaced").value(), assets);
    CountdownTimer::resetState();  // showStart installs the timer itself
    platform::machine().timer.reset();
    return testing_support::runUntilEnd([&] { showStart(tail); });
}

TEST(Dispatch, AMissingOpeningPictureEndsInTheSignOffScreen) {
    EXPECT_EQ(start("", "/nonexistent"), testing_support::Ending::SignOff);
    EXPECT_FALSE(CountdownTimer::installed());
}

TEST(Dispatch, ClosingRollCodeIsTheLastCharacterAfterWarp) {
    // WARP with an invalid code falls through to the full show, which needs the
    // opening picture; a valid code never loads it.
    EXPECT_EQ(start("warp 0", "/nonexistent"), testing_support::Ending::SignOff);
    EXPECT_EQ(start("WARP 5 ", "/nonexistent"), testing_support::Ending::SignOff);
    EXPECT_EQ(start("WARP", "/nonexistent"), testing_support::Ending::SignOff);
    EXPECT_EQ(PartCode, std::nullopt);
    start("warp9", "/nonexistent");
    EXPECT_EQ(PartCode, '9');
    start("xWARPx C", "/nonexistent");
    EXPECT_EQ(PartCode, 'C');
}

}  // namespace
