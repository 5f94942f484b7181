/*
 * Derives the time of day on demand from the machine clock: elapsed ticks plus a start offset,
 * wrapped at a day, then split into clock fields.
 */
#include "platform/time_of_day.h"

#include <cmath>

#include "platform/interval_timer.h"
#include "platform/machine_clock.h"

namespace platform {

TimeOfDay::TimeOfDay(const MachineClock& clock) : clock_(clock), ticks_(IntervalTimer::kInputHz, 65536) {}

void TimeOfDay::setStart(double seconds_since_midnight) {
    double ticks = std::floor(seconds_since_midnight * IntervalTimer::kInputHz / 65536.0);
    start_ticks_ = std::int64_t(ticks) % kTicksPerDay;
}

std::int64_t TimeOfDay::biosTicks() const {
    return (start_ticks_ + ticks_.ticks(clock_.nowPs())) % kTicksPerDay;
}

std::int64_t TimeOfDay::nextTickPs() const {
    // Called only to move the counter's cached span to the present; the end of that span is the
    // next tick.
    ticks_.ticks(clock_.nowPs());
    return ticks_.nextTickPs();
}

DosTime TimeOfDay::now() const {
    // Tick count to hundredths of a second, truncated like the DOS clock driver.
    const std::int64_t hundredths_total = biosTicks() * 65536 * 100 / IntervalTimer::kInputHz;
    DosTime t{};
    t.hundredths = int(hundredths_total % 100);
    const std::int64_t seconds_total = hundredths_total / 100;
    t.seconds = int(seconds_total % 60);
    t.minutes = int(seconds_total / 60 % 60);
    // Needs no modulo, since biosTicks() stays below one day's ticks.
    t.hours = int(seconds_total / 3600);
    return t;
}

}  // namespace platform
