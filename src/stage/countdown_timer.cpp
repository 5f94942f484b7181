#include "stage/countdown_timer.h"

#include <array>

#include "platform/machine.h"

using platform::IntervalTimer;
using platform::machine;

namespace CountdownTimer {
namespace {

// A channel holds the value it was set to and the handler tick at which that
// happened; the ticks since then have been counted off it, down to 0.
struct Channel {
    std::uint16_t value = 0;
    std::int64_t set_at_tick = 0;
};
std::array<Channel, 4> channels;
std::array<std::uint64_t, 4> read_counts{};
IntervalTimer::ClockHandler previous_handler = IntervalTimer::ClockHandler::Bios;
bool is_installed = false;

void program(std::uint16_t divisor) {
    auto& timer = machine().timer;
    timer.outPort(IntervalTimer::kControlPort, 0x36);
    timer.outPort(IntervalTimer::kChannel0Port, std::uint8_t(divisor & 0xFF));
    timer.outPort(IntervalTimer::kChannel0Port, std::uint8_t(divisor >> 8));
}

std::uint16_t current(const Channel& c) {
    const std::int64_t left = c.value - (machine().timer.handlerTicks() - c.set_at_tick);
    return std::uint16_t(left > 0 ? left : 0);
}

}  // namespace

void install() {
    auto& timer = machine().timer;
    previous_handler = timer.clockVector();
    timer.setClockVector(IntervalTimer::ClockHandler::Countdown);
    program(kDivisor);
    is_installed = true;
}

void remove() {
    auto& timer = machine().timer;
    // Freeze the channels at what they read now, then unhook.
    for (Channel& c : channels) c = {current(c), 0};
    program(0);
    timer.setClockVector(previous_handler);
    for (Channel& c : channels) c.set_at_tick = timer.handlerTicks();
    is_installed = false;
}

void set(int channel, std::uint16_t ms) {
    channels[channel & 3] = {ms, machine().timer.handlerTicks()};
}

std::uint16_t read(int channel) {
    ++read_counts[channel & 3];
    auto& m = machine();
    m.clock.syncPoint(m.cost().timer_read);
    return current(channels[channel & 3]);
}

void delay(std::uint16_t ms) {
    if (ms == 0) return;
    set(0, ms);
    waitBelow(0, 1);
}

std::uint16_t waitBelow(int channel, std::uint16_t bound) {
    for (;;) {
        const std::uint16_t value = read(channel);
        if (value < bound) return value;
        passRepeatedRounds(channel, 0);
    }
}

void passRepeatedRounds(int channel, std::int64_t step_ps) {
    // Until the handler's next tick every read gives the same value again.
    auto& m = machine();
    const std::int64_t rounds =
        m.clock.passIdleRounds(m.cost().timer_read + step_ps, step_ps, m.timer.nextHandlerTickPs());
    read_counts[channel & 3] += std::uint64_t(rounds);
}

std::uint64_t readCount(int channel) { return read_counts[channel & 3]; }

void resetState() {
    channels = {};
    read_counts = {};
    previous_handler = IntervalTimer::ClockHandler::Bios;
    is_installed = false;
}

bool installed() { return is_installed; }

}  // namespace CountdownTimer
