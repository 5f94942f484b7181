#include "platform/machine.h"

namespace platform {
namespace {
Observer kSilentObserver;
}

Machine::Machine() : profile_(defaultCostProfile()), observer_(&kSilentObserver) {}

void Machine::reset(ClockKind kind, const CostProfile& profile) {
    profile_ = profile;
    clock.reset(kind);
    vga = Vga();
    timer.reset();
    keyboard.clear();
}

void Machine::setObserver(Observer* observer) {
    observer_ = observer ? observer : &kSilentObserver;
}

}  // namespace platform
