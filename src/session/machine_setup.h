#pragma once
// The machine as every start of the show finds it, in every host and test:
// reset on the simulated clock with a cost profile, the seconds clock at noon
// (so that runs repeat, random numbers included), pictures looked up along a
// search path and the marker file written in a working directory.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/course/course.h"
#include "platform/cost_profile.h"

namespace session {

struct MachineSetup {
    platform::CostProfile profile = platform::defaultCostProfile();
    std::vector<std::filesystem::path> search_path;
    std::filesystem::path working_directory;
};

// Resets the machine and the show's state for a start of the show. A run
// that plays in real time switches the clock when it lands.
void prepareMachine(const MachineSetup& setup);

// The course of `command_tail` up to `until_ms` (see mapCourse): the
// show started as every run starts it.
Course mapCourseOf(const MachineSetup& setup, const std::string& command_tail,
                         std::optional<double> until_ms, const std::function<void()>& at_sync = {},
                         bool previews = false);

}  // namespace session
