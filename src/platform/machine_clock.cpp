#include "platform/machine_clock.h"

#include <algorithm>
#include <thread>

namespace platform {
namespace {
// In real time the machine sleeps only once it is this far ahead of the wall
// clock, so that sleeps are few and long enough to be accurate.
constexpr std::int64_t kSleepThresholdPs = 2 * MachineClock::kPsPerMs;
// A long sleep (one costly operation, a flood fill of the whole screen) is cut
// into slices with the host's hook between them, so that the window keeps
// presenting and a stop is seen within a slice.
constexpr std::int64_t kSleepSlicePs = 10 * MachineClock::kPsPerMs;
}  // namespace

void MachineClock::reset(ClockKind kind) {
    kind_ = kind;
    now_ps_ = 0;
    next_sync_ps_ = kSyncQuantumPs;
    lost_ps_ = 0;
    wall_start_ = std::chrono::steady_clock::now();
}

void MachineClock::continueAs(ClockKind kind) {
    kind_ = kind;
    wall_start_ = std::chrono::steady_clock::now() - std::chrono::nanoseconds(nowNs());
}

void MachineClock::sync() {
    if (kind_ == ClockKind::RealTime) followWallClock();
    next_sync_ps_ = now_ps_ + kSyncQuantumPs;
    if (hook_) hook_->onSync();
}

std::int64_t MachineClock::passIdleRounds(std::int64_t round_ps, std::int64_t tail_ps, std::int64_t before_ps) {
    // A tail that could reach a sync point of its own is not a plain round.
    if (kind_ != ClockKind::Simulated || round_ps <= 0 || tail_ps < 0 || tail_ps >= kSyncQuantumPs ||
        tail_ps >= round_ps) {
        return 0;
    }
    constexpr std::int64_t kLongestPassPs = 1000 * kPsPerMs;
    std::int64_t limit = std::min(before_ps, now_ps_ + kLongestPassPs);
    if (hook_) limit = std::min(limit, hook_->quietUntilPs());
    // Round k = 1 .. n has its sync point at now + k * round - tail, before the limit.
    if (limit - 1 - now_ps_ + tail_ps < round_ps) return 0;
    const std::int64_t n = (limit - 1 - now_ps_ + tail_ps) / round_ps;
    now_ps_ += n * round_ps;
    next_sync_ps_ = now_ps_ - tail_ps + kSyncQuantumPs;
    return n;
}

void MachineClock::followWallClock() {
    auto wall_ps = [this] {
        auto elapsed = std::chrono::steady_clock::now() - wall_start_;
        return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * kPsPerNs;
    };
    std::int64_t wall = wall_ps();
    while (now_ps_ - wall > kSleepThresholdPs) {
        const std::int64_t ahead = now_ps_ - wall;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(ahead, kSleepSlicePs) / kPsPerNs));
        wall = wall_ps();
        if (hook_ && now_ps_ - wall > kSleepThresholdPs) hook_->onSync();
    }
    // The host was slower than the target machine. Machine time does not skip
    // what was lost, so that every sequence lasts as its costs say: the machine
    // runs without sleeping until it has caught up with the wall clock. A
    // longer lag (the host stalled) is given up: the wall clock's origin moves.
    if (wall - now_ps_ > kLongestLagPs) {
        const std::int64_t lost = wall - now_ps_;
        wall_start_ += std::chrono::nanoseconds(lost / kPsPerNs);
        lost_ps_ += lost;
    }
}

}  // namespace platform
