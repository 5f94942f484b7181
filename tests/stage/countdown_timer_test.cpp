// Countdown channels on the simulated clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "stage/countdown_timer.h"
#include "support/machine_fixture.h"
#include "support/quiet_hook.h"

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

struct PollOutcome {
    std::uint16_t value;
    std::int64_t end_ps;
    std::uint64_t reads;
    std::vector<std::int64_t> calls;  // at or after the hook's quiet time
};

template <typename Poll>
PollOutcome poll(std::int64_t quiet_until, Poll&& loop) {
    testing_support::startMachine();
    testing_support::QuietHook hook;
    hook.quiet_until = quiet_until;
    machine().clock.setHook(&hook);
    advanceMs(0.3);  // not on a tick
    CountdownTimer::set(1, 40);
    const std::uint64_t reads = CountdownTimer::readCount(1);
    const std::uint16_t value = loop();
    PollOutcome out{value, machine().clock.nowPs(), CountdownTimer::readCount(1) - reads, hook.watchedCalls()};
    machine().clock.setHook(nullptr);
    return out;
}

// Passing reads in one step must leave everything as the plain loop does: the
// value, the time, the count of reads, and the host called at every sync
// point from the moment it is no longer quiet.
template <typename Plain, typename Fast>
void expectAsThePlainLoop(Plain&& plain_loop, Fast&& fast_loop, std::uint64_t at_least_reads) {
    for (std::int64_t quiet : testing_support::kQuietTimes) {
        const PollOutcome plain = poll(quiet, plain_loop), fast = poll(quiet, fast_loop);
        EXPECT_EQ(fast.value, plain.value) << quiet;
        EXPECT_EQ(fast.end_ps, plain.end_ps) << quiet;
        EXPECT_EQ(fast.reads, plain.reads) << quiet;
        EXPECT_GT(plain.reads, at_least_reads);
        EXPECT_EQ(fast.calls, plain.calls) << quiet;
    }
}

TEST_F(Countdown, WaitBelowIsAPollLoopOfReads) {
    expectAsThePlainLoop(
        [] {
            std::uint16_t v;
            while ((v = CountdownTimer::read(1)) >= 7) {
            }
            return v;
        },
        [] { return CountdownTimer::waitBelow(1, 7); }, 10000);
}

// With 30 us of work after each read, a round is several reads long and the
// work's own charge is in it.
TEST_F(Countdown, PollRoundsIsALoopOfReadsAndSteps) {
    auto step = [](std::uint16_t t) {
        machine().clock.charge(30 * MachineClock::kPsPerNs * 1000);
        return t >= 7;
    };
    expectAsThePlainLoop(
        [&] {
            std::uint16_t v;
            do {
                v = CountdownTimer::read(1);
            } while (step(v));
            return v;
        },
        [&] {
            std::uint16_t last = 0;
            CountdownTimer::pollRounds(1, [&](std::uint16_t t) { return step(last = t); });
            return last;
        },
        1000);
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
