#include "session/course/course.h"

#include <algorithm>
#include <limits>

#include "driver/part_table.h"
#include "platform/errors.h"
#include "platform/machine.h"

namespace session {
namespace {

// Within this long of a part's start, "this part" means the one before.
constexpr double kRestartGraceMs = 2000;

std::string nameOf(const platform::Section& s) {
    if (s.number == 0) return "opening picture";
    for (const ShowPart& p : showParts()) {
        // The description's first clause: "wire sphere finale", not how it ends.
        if (p.number == s.number) return std::string(p.description.substr(0, p.description.find(',')));
    }
    return s.id == "silent" ? "silent screen" : s.id == "message" ? "message" : std::string(s.routine);
}

// Notes where the outermost sections start; nested ones belong to their part.
class CourseMapper : public platform::Observer, public platform::SyncHook {
public:
  CourseMapper(Course& course, std::int64_t limit_ps, const std::function<void()>& at_sync,
               bool previews)
      : course_(course),
        limit_ps_(limit_ps),
        at_sync_(at_sync),
        next_preview_ps_(previews ? 0 : std::numeric_limits<std::int64_t>::max()) {}

  void onSectionStart(const platform::Section& s) override {
      if (depth_++ == 0)
          course_.marks.push_back({s.number, nameOf(s), platform::machine().clock.nowMs()});
    }
    void onSectionEnd(const platform::Section&) override { --depth_; }
    void onSync() override {
        const std::int64_t now = platform::machine().clock.nowPs();
        if (now >= limit_ps_) throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
        // The screen as it stands at the first sync point of each second.
        if (now >= next_preview_ps_) {
            renderScreen(platform::machine().vga, 0, screen_);
            while (next_preview_ps_ <= now) {
                course_.previews.add(screen_);
                next_preview_ps_ +=
                    std::int64_t(CoursePreviews::kEveryMs) * platform::MachineClock::kPsPerMs;
            }
        }
        if (at_sync_) at_sync_();
    }
    // Idle stretches before the limit pass without a call: the marks come from
    // sections. Only the previews look at the picture.
    std::int64_t quietUntilPs() const override { return std::min(limit_ps_, next_preview_ps_); }
    std::int64_t unseenUntilPs() const override { return next_preview_ps_; }

  private:
    Course& course_;
    std::int64_t limit_ps_;
    const std::function<void()>& at_sync_;
    std::int64_t next_preview_ps_;
    RgbaFrame screen_;
    int depth_ = 0;
};

}  // namespace

Course mapCourse(const std::function<void()>& run_show, std::optional<double> until_ms,
                 const std::function<void()>& at_sync, bool previews) {
    Course course;
    // A run with --until ends there.
    course.ends = until_ms.has_value();
    const double limit_ms = until_ms.value_or(kLongestCourseMs);
    CourseMapper mapper(course, std::int64_t(limit_ms) * platform::MachineClock::kPsPerMs, at_sync,
                        previews);
    auto& m = platform::machine();
    m.clock.setHook(&mapper);
    m.setObserver(&mapper);
    try {
        run_show();
    } catch (const platform::EndOfShow&) {
        course.ends = true;
    } catch (const platform::HostStop&) {
    }
    course.end_ms = m.clock.nowMs();
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
    return course;
}

std::optional<double> nextPartStart(const Course& course, double now_ms) {
    for (const CourseMark& mark : course.marks) {
        if (mark.start_ms > now_ms) return mark.start_ms;
    }
    return std::nullopt;
}

double partStartBefore(const Course& course, double now_ms) {
    double current = 0, previous = 0;
    for (const CourseMark& mark : course.marks) {
        if (mark.start_ms > now_ms) break;
        previous = current;
        current = mark.start_ms;
    }
    return now_ms - current < kRestartGraceMs ? previous : current;
}

double lastSecondMs(const Course& course) {
    return std::max(0.0, course.end_ms - 1000);
}

double barSpanMs(const Course& course, double now_ms) { return course.ends ? course.end_ms : now_ms; }

const CourseMark* markAt(const Course& course, double now_ms) {
    const CourseMark* at = nullptr;
    for (const CourseMark& mark : course.marks) {
        if (mark.start_ms > now_ms) break;
        at = &mark;
    }
    return at;
}

}  // namespace session
