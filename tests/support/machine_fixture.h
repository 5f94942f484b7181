#pragma once
// A freshly started machine on the simulated clock, as the show finds it after
// start-up: pages cleared, slots empty, timer installed, 320 x 200 mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/display.h"
#include "driver/show_driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "session/machine_setup.h"
#include "stage/countdown_timer.h"

namespace testing_support {

inline void startMachine(const platform::CostProfile& profile = platform::defaultCostProfile(),
                         std::filesystem::path assets = DEMO_ASSET_DIR) {
    auto& m = platform::machine();
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
    session::prepareMachine({profile, {std::move(assets)}, std::filesystem::current_path()});
    CountdownTimer::install();
    setDisplayMode(DisplayMode::Graphics320x200);
}

// Runs a part routine that may end the show; reports how it ended.
enum class Ending { Returned, SignOff, Quit };
template <typename F>
Ending runUntilEnd(F&& routine) {
    try {
        routine();
    } catch (const platform::EndOfShow& e) {
        return e.kind == platform::EndOfShow::Kind::SignOff ? Ending::SignOff : Ending::Quit;
    }
    return Ending::Returned;
}

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { startMachine(); }
};

}  // namespace testing_support
