#pragma once
// The machine's one clock. Operations charge their cost; at sync points the
// host gets control. Real time follows the wall clock but never runs ahead of
// the charged costs (the machine sleeps instead); simulated time is only the
// sum of the costs.
#include <chrono>
#include <cstdint>

namespace platform {

enum class ClockKind { RealTime, Simulated };

// The host's side of a sync point: present, pump input, capture frames.
class SyncHook {
public:
    virtual ~SyncHook() = default;
    virtual void onSync() = 0;
    // A machine time before which onSync would do nothing at any sync point,
    // so that sync points before it may pass without a call; by default none.
    virtual std::int64_t quietUntilPs() const { return 0; }
    // A machine time before which the host looks at no picture: not at sync
    // points, nor at a section's end, a sign-off or the end of the run. A
    // frame wholly redrawn before then need not be drawn. By default none.
    virtual std::int64_t unseenUntilPs() const { return 0; }
};

class MachineClock {
public:
    static constexpr std::int64_t kPsPerNs = 1000;
    static constexpr std::int64_t kPsPerMs = 1'000'000'000;
    // Costed operations hand control to the host at least this often.
    static constexpr std::int64_t kSyncQuantumPs = kPsPerMs;

    void reset(ClockKind kind);
    ClockKind kind() const { return kind_; }
    // Goes on as `kind` from the current machine time: real time then follows
    // the wall clock from here (after a run-up on the simulated clock, or a pause).
    void continueAs(ClockKind kind);
    void setHook(SyncHook* hook) { hook_ = hook; }
    // True while the host looks at no picture for longer than `ps` from now.
    bool unseenFor(std::int64_t ps) const { return hook_ && hook_->unseenUntilPs() - now_ps_ > ps; }

    std::int64_t nowPs() const { return now_ps_; }
    std::int64_t nowNs() const { return now_ps_ / kPsPerNs; }
    double nowMs() const { return double(now_ps_) / double(kPsPerMs); }

    // Adds work; crosses into a sync point once a quantum has passed.
    void charge(std::int64_t ps) {
        now_ps_ += ps;
        if (now_ps_ >= next_sync_ps_) sync();
    }
    // Whether a charge of `ps` reaches the next sync point.
    bool reachesSync(std::int64_t ps) const { return now_ps_ + ps >= next_sync_ps_; }
    // How many of `count` charges of `each_ps` the clock takes before one of
    // them reaches the next sync point, that one included: work done in steps
    // can be charged in batches with the same sync points as step by step.
    std::int64_t chargesToSync(std::int64_t each_ps, std::int64_t count) const {
        if (each_ps <= 0 || now_ps_ + each_ps * count < next_sync_ps_) return count;
        const std::int64_t n = (next_sync_ps_ - now_ps_ + each_ps - 1) / each_ps;
        return n < 1 ? 1 : (n < count ? n : count);
    }
    // A read of a timer, clock or the keyboard: always a sync point.
    void syncPoint(std::int64_t cost_ps) {
        now_ps_ += cost_ps;
        sync();
    }
    // Simulated time: passes over the following rounds of a poll loop as if
    // each had been run, and returns how many. A round is `round_ps` long and
    // ends in `tail_ps` of work after its sync point (a read); only rounds
    // whose sync point lands before `before_ps` and while the hook is quiet
    // pass. A loop whose reads cannot change before `before_ps` takes them in
    // one step. None in real time.
    std::int64_t passIdleRounds(std::int64_t round_ps, std::int64_t tail_ps, std::int64_t before_ps);
    // Real time: the wall time given up since the reset because the host fell
    // more than kLongestLagPs behind (it stalled); the show is that much later
    // than the wall clock, and a host brings its music along.
    std::int64_t lostPs() const { return lost_ps_; }
    static constexpr std::int64_t kLongestLagPs = 250 * kPsPerMs;

private:
    void sync();
    void followWallClock();

    ClockKind kind_ = ClockKind::Simulated;
    std::int64_t now_ps_ = 0;
    std::int64_t next_sync_ps_ = kSyncQuantumPs;
    std::int64_t lost_ps_ = 0;
    SyncHook* hook_ = nullptr;
    std::chrono::steady_clock::time_point wall_start_{};
};

}  // namespace platform
