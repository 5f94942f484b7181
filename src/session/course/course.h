#pragma once
// The course of a run: its command line played with no keys on the simulated
// clock. It is the same every time, so any moment of it can be reached again by
// running the show from its start up to that moment. Mapped once per command
// line, it gives where each part starts, for part skips and the timeline bar.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/course/course_previews.h"

namespace session {

struct CourseMark {
    int part;          // 0..15, -1 for the silent and message screens
    std::string name;  // what the part shows, e.g. "checkerboard layers"
    double start_ms;
};

struct Course {
    std::vector<CourseMark> marks;  // in the order they start
    double end_ms = 0;              // where the run ends, or where mapping gave up
    bool ends = false;              // false: it waits for a key for ever
    CoursePreviews previews;        // when asked for
};

// A run that has not ended this far into its course waits for a key for ever
// (the silent and message screens): mapping gives up there.
constexpr double kLongestCourseMs = 600e3;

// Runs `run_show` (which prepares the machine and runs the show to its end)
// without a sync hook, watching its sections, up to `until_ms` (the run's
// --until, where its course ends) or for at most kLongestCourseMs of machine
// time; `at_sync`, if given, is called at every sync point (a browser gets
// its turn there). With `previews`, takes a small picture of every second.
// Leaves the machine's observer and hook unset.
Course mapCourse(const std::function<void()>& run_show, std::optional<double> until_ms,
                 const std::function<void()>& at_sync = {}, bool previews = false);

// Where "the next part" goes from `now_ms`; nothing during the last one.
std::optional<double> nextPartStart(const Course& course, double now_ms);
// Where "this part" goes: the start of the part at `now_ms`, or of the one
// before when the current one began less than 2 s ago.
double partStartBefore(const Course& course, double now_ms);
// The part running at `now_ms`; nothing before the first.
const CourseMark* markAt(const Course& course, double now_ms);
// Where "the end" goes: the last second of a course that ends.
double lastSecondMs(const Course& course);
// The moment at the timeline bar's end: the course's end, or for a run that
// never ends the moment it has reached (the bar is then what was played).
double barSpanMs(const Course& course, double now_ms);

}  // namespace session
