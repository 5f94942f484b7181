#include "platform/interval_timer.h"

#include <limits>

#include "platform/machine_clock.h"

namespace platform {

void IntervalTimer::reset() {
    divisor_ = 65536;
    vector_ = ClockHandler::Bios;
    epoch_ps_ = clock_.nowPs();
    base_ticks_ = 0;
    ticks_.setDivisor(divisor_);
    pending_bytes_ = 0;
}

std::int64_t IntervalTimer::ticksSinceEpoch() const {
    if (vector_ != ClockHandler::Countdown) return 0;
    return ticks_.ticks(clock_.nowPs() - epoch_ps_);
}

std::int64_t IntervalTimer::handlerTicks() const { return base_ticks_ + ticksSinceEpoch(); }

std::int64_t IntervalTimer::nextHandlerTickPs() const {
    if (vector_ != ClockHandler::Countdown) return std::numeric_limits<std::int64_t>::max();
    ticks_.ticks(clock_.nowPs() - epoch_ps_);
    return epoch_ps_ + ticks_.nextTickPs();
}

void IntervalTimer::commit() {
    base_ticks_ += ticksSinceEpoch();
    epoch_ps_ = clock_.nowPs();
    ticks_.forget();
}

void IntervalTimer::setClockVector(ClockHandler handler) {
    commit();
    vector_ = handler;
}

void IntervalTimer::outPort(std::uint16_t port, std::uint8_t value) {
    if (port == kControlPort) {
        // Only the mode the show uses: channel 0, low then high byte.
        pending_bytes_ = value == 0x36 ? 2 : 0;
    } else if (port == kChannel0Port && pending_bytes_ > 0) {
        if (pending_bytes_ == 2) {
            pending_divisor_ = value;
        } else {
            pending_divisor_ |= std::uint16_t(value << 8);
            commit();
            divisor_ = pending_divisor_ == 0 ? 65536 : pending_divisor_;
            ticks_.setDivisor(divisor_);
        }
        --pending_bytes_;
    }
}

}  // namespace platform
