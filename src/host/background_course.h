#pragma once
// The course of a window run, mapped in a child process while the window
// already plays: mapping runs the whole show, which would otherwise delay the
// first frame. The child has its own copy of the machine.
#include <functional>
#include <optional>
#include <string>

#include "host/course/course.h"

namespace host {

class BackgroundCourse {
public:
    // Starts mapping with `map` in a child process. Call before any thread
    // starts (the window, the audio device).
    explicit BackgroundCourse(const std::function<Course()>& map);
    ~BackgroundCourse();
    BackgroundCourse(const BackgroundCourse&) = delete;
    BackgroundCourse& operator=(const BackgroundCourse&) = delete;

    // The course once it is known; with `wait`, waits for it. Nothing when
    // mapping failed.
    const Course* get(bool wait);

private:
    void readAvailable(bool wait);

    int pid_ = -1;
    int fd_ = -1;
    std::string text_;
    std::optional<Course> course_;
};

// The course as lines of text, and back; for the pipe between the processes.
std::string courseToText(const Course& course);
std::optional<Course> courseFromText(const std::string& text);

}  // namespace host
