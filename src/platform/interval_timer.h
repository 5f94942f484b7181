#pragma once
// Channel 0 of the programmable interval timer and the clock interrupt vector.
// Ticks are derived from machine time rather than delivered one by one.
#include <cstdint>

#include "platform/tick_counter.h"

namespace platform {

class MachineClock;

class IntervalTimer {
public:
    static constexpr std::int64_t kInputHz = 1193182;
    static constexpr std::uint16_t kControlPort = 0x43;
    static constexpr std::uint16_t kChannel0Port = 0x40;

    // What the clock interrupt vector points at.
    enum class ClockHandler { Bios, Countdown };

    explicit IntervalTimer(const MachineClock& clock) : clock_(clock) {}
    void reset();

    // Control byte, then the divisor low byte and high byte (0 means 65536).
    void outPort(std::uint16_t port, std::uint8_t value);

    ClockHandler clockVector() const { return vector_; }
    void setClockVector(ClockHandler handler);

    std::uint32_t divisor() const { return divisor_; }
    // Ticks delivered to the countdown handler while it was hooked.
    std::int64_t handlerTicks() const;
    // The machine time of the handler's next tick (the largest time when it is not hooked).
    std::int64_t nextHandlerTickPs() const;

private:
    void commit();  // folds the ticks of the current setting into the base
    std::int64_t ticksSinceEpoch() const;

    const MachineClock& clock_;
    std::uint32_t divisor_ = 65536;
    ClockHandler vector_ = ClockHandler::Bios;
    std::int64_t epoch_ps_ = 0;
    std::int64_t base_ticks_ = 0;
    TickCounter ticks_{kInputHz, 65536};
    int pending_bytes_ = 0;
    std::uint16_t pending_divisor_ = 0;
};

}  // namespace platform
