#include "session/course/course_position.h"

#include <algorithm>

namespace session {
namespace {
constexpr std::int64_t kPsPerMs = 1'000'000'000;
}

CoursePosition::CoursePosition(std::optional<std::int64_t> at_ps)
    : seeking_(at_ps.has_value()), landing_ps_(at_ps.value_or(0)) {}

double CoursePosition::landingMs() const { return double(landing_ps_) / double(kPsPerMs); }

void CoursePosition::seek(double ms, std::int64_t now_ns) {
    departed_ns_ = now_ns;
    landing_ps_ = std::max<std::int64_t>(0, std::int64_t(ms * double(kPsPerMs)));
    seeking_ = true;
}

void CoursePosition::retarget(double ms) {
    landing_ps_ = std::max<std::int64_t>(0, std::int64_t(ms * double(kPsPerMs)));
    seeking_ = true;
}

void CoursePosition::loop(std::int64_t end_ns) {
    earlier_passes_ns_ += end_ns;
    departed_ns_ = end_ns;
    landing_ps_ = 0;
}

}  // namespace session
