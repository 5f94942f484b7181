#include "display/charge_batch.h"

#include "platform/machine.h"

bool ChargeBatch::addQuiet(std::int64_t ps) {
    // Counted one picosecond at a time, the clock tells whether the sum
    // reaches its next sync point.
    const std::int64_t total = waiting_ps_ + ps;
    if (total > 0 && platform::machine().clock.chargesToSync(1, total) < total) return false;
    waiting_ps_ = total;
    return true;
}

void ChargeBatch::charge(std::int64_t ps) {
    if (addQuiet(ps)) return;
    flush();
    platform::machine().clock.charge(ps);
}

void ChargeBatch::flush() {
    if (waiting_ps_ == 0) return;
    const std::int64_t ps = waiting_ps_;
    waiting_ps_ = 0;
    platform::machine().clock.charge(ps);
}
