// Countdown channels on the simulated clock.
#include <gtest/gtest.h>

#include "driver/countdown_timer.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::machine;
using platform::MachineClock;

void advanceMs(double ms) { machine().clock.charge(std::int64_t(ms * MachineClock::kPsPerMs)); }

class Countdown : public testing_support::MachineTest {};

TEST_F(Countdown, ChannelsStartAtZeroAndNeverWrap) {
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(CountdownTimer::read(ch), 0);
    CountdownTimer::set(1, 0);
    advanceMs(5);
    EXPECT_EQ(CountdownTimer::read(1), 0);
}

TEST_F(Countdown, ChannelNumbersAreMaskedToTwoBits) {
    CountdownTimer::set(5, 100);
    EXPECT_GE(CountdownTimer::read(1), 99);
    CountdownTimer::set(3, 42);
    EXPECT_GE(CountdownTimer::read(7), 41);
    EXPECT_EQ(CountdownTimer::read(0), 0);
}

TEST_F(Countdown, FallsOneStepPerTickAndReachesZeroAfterAbout999Ms) {
    CountdownTimer::set(1, 1000);
    advanceMs(500);
    // 500 ms are 500.5 ticks of 0.999 ms.
    const int left = CountdownTimer::read(1);
    EXPECT_GE(left, 499);
    EXPECT_LE(left, 500);
    advanceMs(498);
    EXPECT_GT(CountdownTimer::read(1), 0);
    advanceMs(2);
    EXPECT_EQ(CountdownTimer::read(1), 0);
}

TEST_F(Countdown, SettingAgainRestartsFromTheNewValue) {
    CountdownTimer::set(2, 300);
    advanceMs(200);
    CountdownTimer::set(2, 300);
    EXPECT_GE(CountdownTimer::read(2), 299);
}

TEST_F(Countdown, DelayWaitsForChannelZeroAndZeroReturnsAtOnce) {
    const double start = machine().clock.nowMs();
    CountdownTimer::delay(0);
    EXPECT_LT(machine().clock.nowMs() - start, 0.01);
    CountdownTimer::delay(250);
    EXPECT_NEAR(machine().clock.nowMs() - start, 250 * 0.999, 1.0);
}

TEST_F(Countdown, RemoveRestoresTheStandardRateAndThePreviousHandler) {
    EXPECT_EQ(machine().timer.divisor(), 1192u);
    EXPECT_EQ(machine().timer.clockVector(), platform::IntervalTimer::ClockHandler::Countdown);
    CountdownTimer::set(1, 500);
    CountdownTimer::remove();
    EXPECT_EQ(machine().timer.divisor(), 65536u);
    EXPECT_EQ(machine().timer.clockVector(), platform::IntervalTimer::ClockHandler::Bios);
    const int frozen = CountdownTimer::read(1);
    advanceMs(100);
    EXPECT_EQ(CountdownTimer::read(1), frozen);
}

}  // namespace
