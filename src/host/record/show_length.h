#pragma once
// How long a run will last on the simulated clock, for the recorder's progress
// bar: the sections the command line leads to, as the driver dispatches it,
// and the lengths the parts are known to take. The silent screen and the
// message screens wait for Esc, so they have no length of their own.
#include <optional>
#include <string_view>
#include <vector>

namespace host {

struct ShowPlan {
    enum class Path { Show, SilentScreen, MessageScreen };
    Path path = Path::Show;
    std::vector<int> parts;  // Path::Show: section numbers in order, 0 the opening picture
};

ShowPlan showPlanFor(std::string_view raw_command_tail);
inline bool endsByItself(const ShowPlan& plan) { return plan.path == ShowPlan::Path::Show; }

// What section `number` (0..15) lasts with the default machine profile, in ms.
double knownPartMs(int number);

// The expected end of a run, corrected whenever a part starts: a part cut
// short by a key moves the end forward.
class LengthEstimate {
public:
    // `limit_ms`: --until, or the last --keys time on a path without a length.
    LengthEstimate(ShowPlan plan, std::optional<double> limit_ms);

    void partStarted(int number, double now_ms);
    // Unknown (nullopt) only on a path without a length and without a limit.
    std::optional<double> expectedEndMs() const;

private:
    ShowPlan plan_;
    std::optional<double> limit_ms_;
    std::optional<double> end_ms_;
};

}  // namespace host
