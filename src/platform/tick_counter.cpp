#include "platform/tick_counter.h"

namespace platform {
namespace {

constexpr __int128 kPsPerSecond = 1'000'000'000'000;

std::int64_t ceilDiv(__int128 a, __int128 b) { return std::int64_t((a + b - 1) / b); }

}  // namespace

void TickCounter::count(std::int64_t elapsed_ps) const {
    const __int128 period = __int128(divisor_) * kPsPerSecond;  // elapsed * hz per tick
    ticks_ = std::int64_t(__int128(elapsed_ps) * hz_ / period);
    if (elapsed_ps < 0) {
        from_ps_ = 1;  // before the epoch (the clock was reset since): not kept
        until_ps_ = 0;
        return;
    }
    from_ps_ = ceilDiv(__int128(ticks_) * period, hz_);
    until_ps_ = ceilDiv(__int128(ticks_ + 1) * period, hz_);
}

}  // namespace platform
