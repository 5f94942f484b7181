#include "host/background_course.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

// More previews than an hour's are no child's of ours.
constexpr std::size_t kMaxPreviews = 3600;

}  // namespace

// One line per part: "mark <part> <start ms> <name>"; then "end <ms> <0|1>";
// last "previews <count>" and the previews' pixels as they lie in memory.
std::string courseToText(const Course& course) {
    std::string text;
    char line[64];
    for (const CourseMark& mark : course.marks) {
        std::snprintf(line, sizeof line, "mark %d %.6f ", mark.part, mark.start_ms);
        text.append(line).append(mark.name).append("\n");
    }
    std::snprintf(line, sizeof line, "end %.6f %d\npreviews %zu\n", course.end_ms, course.ends ? 1 : 0,
                  course.previews.count());
    text.append(line);
    const auto& pixels = course.previews.pixels;
    return text.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof pixels[0]);
}

std::optional<Course> courseFromText(const std::string& text) {
    Course course;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == "mark") {
            CourseMark mark{};
            if (!(in >> mark.part >> mark.start_ms)) return std::nullopt;
            in.get();
            std::getline(in, mark.name);
            course.marks.push_back(std::move(mark));
        } else if (word == "end") {
            int ends = 0;
            std::size_t count = 0;
            if (!(in >> course.end_ms >> ends >> word >> count) || word != "previews" || count > kMaxPreviews) {
                return std::nullopt;
            }
            course.ends = ends != 0;
            in.get();
            auto& pixels = course.previews.pixels;
            pixels.resize(count * CoursePreviews::kPixels);
            const auto bytes = std::streamsize(pixels.size() * sizeof pixels[0]);
            if (in.read(reinterpret_cast<char*>(pixels.data()), bytes).gcount() != bytes) return std::nullopt;
            return course;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // the child did not finish
}

BackgroundCourse::BackgroundCourse(const std::function<Course()>& map) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const std::string text = courseToText(map());
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        return;
    }
    fd_ = fds[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

BackgroundCourse::~BackgroundCourse() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void BackgroundCourse::readAvailable(bool wait) {
    char buffer[1 << 16];
    for (;;) {
        if (wait) {
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, -1);
        }
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            text_.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && !wait) return;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) continue;
        // The child has finished writing.
        ::close(fd_);
        fd_ = -1;
        course_ = courseFromText(text_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
}

const Course* BackgroundCourse::get(bool wait) {
    if (fd_ >= 0) readAvailable(wait);
    return course_ ? &*course_ : nullptr;
}

}  // namespace host
