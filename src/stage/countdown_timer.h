#pragma once
// Four millisecond countdown channels driven by the interval timer at about
// 1 kHz. Each channel falls by one per tick and stops at 0.
#include <cstdint>

#include "platform/machine.h"

namespace CountdownTimer {

inline constexpr std::uint16_t kDivisor = 1192;  // 1193182 / 1192 = 1000.99 ticks per second

void install();
void remove();
void set(int channel, std::uint16_t ms);
std::uint16_t read(int channel);
void delay(std::uint16_t ms);
// Reads `channel` until it reads below `bound` and returns that value: a poll
// loop of reads, with the reads that cannot see a new value and that the host
// does not watch taken in one step (same charges, same count).
std::uint16_t waitBelow(int channel, std::uint16_t bound);

// After a round of a poll loop that read `channel` and then did `step_ps` of
// work: passes the following rounds that would read the same value, while the
// host does not watch (same charges, same count). For a step that depends only
// on the value read, redoes exactly what it did for that value and reads
// nothing itself (no timer, clock, key or random number).
void passRepeatedRounds(int channel, std::int64_t step_ps);

// Reads `channel` and runs step(value) after each read until it returns
// false, the rounds that repeat the last one passed as above.
template <typename Step>
void pollRounds(int channel, Step&& step) {
    for (;;) {
        const std::uint16_t value = read(channel);
        const std::int64_t start_ps = platform::machine().clock.nowPs();
        if (!step(value)) return;
        passRepeatedRounds(channel, platform::machine().clock.nowPs() - start_ps);
    }
}

// How often `channel` has been read since resetState: a timed part reads its
// channel once a frame, so measurements can tell its frames apart.
std::uint64_t readCount(int channel);

// Back to power-on state (channels 0, not installed); for a new run.
void resetState();
bool installed();

}  // namespace CountdownTimer
