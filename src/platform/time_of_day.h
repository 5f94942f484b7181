#pragma once
// The BIOS time of day: a tick count at the standard 18.2 Hz that wraps at
// midnight, read through DOS as hours, minutes, seconds and hundredths.
#include <cstdint>

#include "platform/tick_counter.h"

namespace platform {

class MachineClock;

struct DosTime {
    int hours, minutes, seconds, hundredths;
};

class TimeOfDay {
public:
    static constexpr std::int64_t kTicksPerDay = 0x1800B0;

    explicit TimeOfDay(const MachineClock& clock);
    // The time of day when machine time was 0, in seconds since midnight.
    void setStart(double seconds_since_midnight);
    std::int64_t biosTicks() const;
    // The machine time of the next tick, when the time of day next changes.
    std::int64_t nextTickPs() const;
    DosTime now() const;

private:
    const MachineClock& clock_;
    std::int64_t start_ticks_ = 0;
    TickCounter ticks_;
};

}  // namespace platform
