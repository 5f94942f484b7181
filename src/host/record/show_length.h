#pragma once
// How long a run will last on the simulated clock, for the recorder's progress
// bar: the path the command line leads to, as the driver chooses it, and the
// run's course, which measures where the run ends when no key cuts a part
// short. The silent screen and the message screens wait for Esc, so they have
// no length of their own.
#include <optional>
#include <string_view>

#include "session/course/course.h"

namespace host {

struct ShowPlan {
    enum class Path { Show, SilentScreen, MessageScreen };
    Path path = Path::Show;
};

ShowPlan showPlanFor(std::string_view raw_command_tail);
inline bool endsByItself(const ShowPlan& plan) { return plan.path == ShowPlan::Path::Show; }

// The expected end of a run, corrected whenever a part starts: a part cut
// short by a key moves the end forward by as much as it was cut.
class LengthEstimate {
public:
    // `course`: the run's course, mapped with no keys; `limit_ms`: --until, or
    // the last --keys time on a path without a length.
    LengthEstimate(session::Course course, std::optional<double> limit_ms);

    void partStarted(int number, double now_ms);
    // Unknown (nullopt) only on a path without a length and without a limit.
    std::optional<double> expectedEndMs() const;

private:
    session::Course course_;
    std::optional<double> limit_ms_;
    std::optional<double> end_ms_;
};

}  // namespace host
