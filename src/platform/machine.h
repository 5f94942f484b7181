#pragma once
// The PC the show runs on: one object holding the clock, the cost profile,
// the VGA card, the interval timer, the time of day, the keyboard and DOS.
#include <cstdint>

#include "platform/cost_profile.h"
#include "platform/dos_files.h"
#include "platform/interval_timer.h"
#include "platform/keyboard.h"
#include "platform/machine_clock.h"
#include "platform/observer.h"
#include "platform/time_of_day.h"
#include "platform/vga.h"

namespace platform {

class Machine {
public:
    Machine();

    // Back to power-on state with the given clock and profile.
    void reset(ClockKind kind, const CostProfile& profile);

    const CostProfile& cost() const { return profile_; }
    void charge(std::int64_t ps) { clock.charge(ps); }
    void chargeEach(std::int64_t ps_each, std::int64_t count) { clock.charge(ps_each * count); }
    // An empty counting loop of n iterations.
    void spin(std::uint32_t n) { clock.charge(profile_.spin_iteration * std::int64_t(n)); }

    Observer& observer() { return *observer_; }
    void setObserver(Observer* observer);

    MachineClock clock;
    Vga vga;
    IntervalTimer timer{clock};
    TimeOfDay timeOfDay{clock};
    Keyboard keyboard;
    DosFiles dos;

private:
    CostProfile profile_;
    Observer* observer_;
};

// The one machine of the process. Inline: the show asks for it at every pixel
// primitive and timer read.
inline Machine& machine() {
    static Machine instance;
    return instance;
}

}  // namespace platform
