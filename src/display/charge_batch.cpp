#include "display/charge_batch.h"

#include "platform/machine.h"

std::int64_t ChargeBatch::roomToSync() {
    // Counted one picosecond at a time, a quantum's worth of charges reaches
    // the next sync point after exactly as many as are left before it.
    using platform::MachineClock;
    return platform::machine().clock.chargesToSync(1, MachineClock::kSyncQuantumPs);
}

void ChargeBatch::chargeAfterFlush(std::int64_t ps) {
    flush();
    platform::machine().clock.charge(ps);
}

void ChargeBatch::flush() {
    room_ps_ = -1;  // the clock moves, here or by whoever charges next
    if (waiting_ps_ == 0) return;
    const std::int64_t ps = waiting_ps_;
    waiting_ps_ = 0;
    platform::machine().clock.charge(ps);
}
