#include "session/machine_setup.h"

#include "driver/show_driver.h"
#include "platform/machine.h"

namespace session {
namespace {

constexpr double kStartOfDayS = 12 * 3600.0;

}  // namespace

void prepareMachine(const MachineSetup& setup) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, setup.profile);
    m.timeOfDay.setStart(kStartOfDayS);
    m.dos.setSearchPath(setup.search_path);
    m.dos.setWorkingDirectory(setup.working_directory);
    resetShowState();
}

Course mapCourseOf(const MachineSetup& setup, const std::string& command_tail,
                         std::optional<double> until_ms, const std::function<void()>& at_sync,
                         bool previews) {
    return mapCourse([&] { prepareMachine(setup), showStart(command_tail); }, until_ms,
                           at_sync, previews);
}

}  // namespace session
