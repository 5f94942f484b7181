#pragma once
// The course of a window run, mapped in a child process while the window
// already plays: mapping runs the whole show, which would otherwise delay the
// first frame. The child has its own copy of the machine. The marks come
// first; the preview pictures, which take a second pass, after them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "session/course/course.h"

namespace host {

class BackgroundCourse {
public:
  // Starts mapping with `map` in a child process: without previews, then
  // with them. Call before any thread starts (the window, the audio device).
  explicit BackgroundCourse(const std::function<session::Course(bool previews)>& map);
  ~BackgroundCourse();
  BackgroundCourse(const BackgroundCourse&) = delete;
  BackgroundCourse& operator=(const BackgroundCourse&) = delete;

  // The course once it is known, its previews once they are; with `wait`,
  // waits for the course. Nothing when mapping failed.
  const session::Course* get(bool wait);

private:
    void readAvailable(bool wait);
    // Takes what the text holds complete so far: the course, then its previews.
    void take();

    int pid_ = -1;
    int fd_ = -1;
    std::string text_;
    std::optional<session::Course> course_;
};

// The course as lines of text, and back; for the pipe between the processes.
// `used`: how much of the text the course took.
std::string courseToText(const session::Course& course);
std::optional<session::Course> courseFromText(const std::string& text, std::size_t* used = nullptr);
// The previews likewise; nothing until the text holds them all.
std::string previewsToText(const session::CoursePreviews& previews);
std::optional<session::CoursePreviews> previewsFromText(std::string_view text);

}  // namespace host
