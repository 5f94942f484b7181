#include "platform/tick_counter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int64_t kHz = 1193182;

std::int64_t direct(std::int64_t elapsed_ps, std::int64_t divisor) {
    return std::int64_t(__int128(elapsed_ps) * kHz / (__int128(divisor) * 1'000'000'000'000));
}

// The kept span must give exactly the direct count, at the picoseconds on
// either side of every tick and when readings go back or jump.
TEST(TickCounter, MatchesTheDirectCountAroundEveryTick) {
    for (std::int64_t divisor : {1192, 65536, 1}) {
        platform::TickCounter counter(kHz, divisor);
        for (std::int64_t tick = 0; tick < 300; ++tick) {
            const std::int64_t edge = std::int64_t((__int128(tick) * divisor * 1'000'000'000'000 + kHz - 1) / kHz);
            for (std::int64_t at : {edge - 1, edge, edge + 1}) {
                if (at < 0) continue;
                ASSERT_EQ(counter.ticks(at), direct(at, divisor)) << "divisor " << divisor << " at " << at;
            }
        }
        for (std::int64_t at : {std::int64_t(5'000'000'000), std::int64_t(0), std::int64_t(263'000) * 1'000'000'000'000}) {
            EXPECT_EQ(counter.ticks(at), direct(at, divisor)) << "divisor " << divisor << " at " << at;
        }
    }
}

TEST(TickCounter, ANewDivisorIsNotAnsweredFromTheOldSpan) {
    platform::TickCounter counter(kHz, 65536);
    const std::int64_t at = 20'000'000'000;  // 20 ms: tick 0 at 65536, tick 23 at 1192
    EXPECT_EQ(counter.ticks(at), 0);
    counter.setDivisor(1192);
    EXPECT_EQ(counter.ticks(at), direct(at, 1192));
    EXPECT_EQ(counter.ticks(-at), direct(-at, 1192));
    EXPECT_EQ(counter.ticks(at), direct(at, 1192));
}

}  // namespace
