#include "host/stop_signals.h"

namespace host {
namespace {

volatile std::sig_atomic_t stop_signal = 0;
extern "C" void onStopSignal(int signal) { stop_signal = signal; }

}  // namespace

StopSignals::StopSignals() {
    stop_signal = 0;
    previous_int_ = std::signal(SIGINT, onStopSignal);
    previous_term_ = std::signal(SIGTERM, onStopSignal);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, previous_int_);
    std::signal(SIGTERM, previous_term_);
}

int StopSignals::pending() { return stop_signal; }

}  // namespace host
