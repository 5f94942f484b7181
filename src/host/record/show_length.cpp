#include "host/record/show_length.h"

#include <algorithm>
#include <utility>

#include "driver/show_driver.h"
#include "driver/show_path.h"

namespace host {

ShowPlan showPlanFor(std::string_view raw_command_tail) {
    switch (choosePath(normaliseCommandTail(raw_command_tail)).kind) {
        case ShowPath::Kind::SilentScreen: return {ShowPlan::Path::SilentScreen};
        case ShowPath::Kind::MessageScreen: return {ShowPlan::Path::MessageScreen};
        case ShowPath::Kind::FromPart:
        case ShowPath::Kind::FullShow: break;
    }
    return {ShowPlan::Path::Show};
}

LengthEstimate::LengthEstimate(session::Course course, std::optional<double> limit_ms)
    : course_(std::move(course)), limit_ms_(limit_ms) {
    if (course_.ends) end_ms_ = course_.end_ms;
}

void LengthEstimate::partStarted(int number, double now_ms) {
    if (!course_.ends) return;
    const auto mark = std::find_if(course_.marks.begin(), course_.marks.end(),
                                   [number](const session::CourseMark& m) { return m.part == number; });
    if (mark == course_.marks.end()) return;
    end_ms_ = now_ms + (course_.end_ms - mark->start_ms);
}

std::optional<double> LengthEstimate::expectedEndMs() const {
    if (end_ms_ && limit_ms_) return std::min(*end_ms_, *limit_ms_);
    return end_ms_ ? end_ms_ : limit_ms_;
}

}  // namespace host
