#include "host/background_course.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace host {
namespace {

// More previews than an hour's are no child's of ours.
constexpr std::size_t kMaxPreviews = 3600;

bool writeAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return false;
        at += std::size_t(n);
    }
    return true;
}

}  // namespace

// One line per part: "mark <part> <start ms> <name>"; last "end <ms> <0|1>".
std::string courseToText(const session::Course& course) {
    std::string text;
    char line[64];
    for (const session::CourseMark& mark : course.marks) {
        std::snprintf(line, sizeof line, "mark %d %.6f ", mark.part, mark.start_ms);
        text.append(line).append(mark.name).append("\n");
    }
    std::snprintf(line, sizeof line, "end %.6f %d\n", course.end_ms, course.ends ? 1 : 0);
    return text.append(line);
}

std::optional<session::Course> courseFromText(const std::string& text, std::size_t* used) {
    session::Course course;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == "mark") {
            session::CourseMark mark{};
            if (!(in >> mark.part >> mark.start_ms)) return std::nullopt;
            in.get();
            std::getline(in, mark.name);
            course.marks.push_back(std::move(mark));
        } else if (word == "end") {
            int ends = 0;
            if (!(in >> course.end_ms >> ends) || in.get() != '\n') return std::nullopt;
            course.ends = ends != 0;
            if (used) *used = std::size_t(in.tellg());
            return course;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // the child did not finish
}

// "previews <count>" and a newline, then the pixels as they lie in memory.
std::string previewsToText(const session::CoursePreviews& previews) {
    std::string text = "previews " + std::to_string(previews.count()) + "\n";
    const auto& pixels = previews.pixels;
    return text.append(reinterpret_cast<const char*>(pixels.data()),
                       pixels.size() * sizeof pixels[0]);
}

std::optional<session::CoursePreviews> previewsFromText(std::string_view text) {
    constexpr std::string_view kWord = "previews ";
    const std::size_t line_end = text.find('\n');
    if (!text.starts_with(kWord) || line_end == std::string_view::npos) return std::nullopt;
    std::size_t count = 0;
    for (char c : text.substr(kWord.size(), line_end - kWord.size())) {
        if (c < '0' || c > '9' || count > kMaxPreviews) return std::nullopt;
        count = count * 10 + std::size_t(c - '0');
    }
    if (count > kMaxPreviews) return std::nullopt;
    const std::size_t bytes = count * session::CoursePreviews::kPixels * sizeof(std::uint32_t);
    if (text.size() - line_end - 1 < bytes) return std::nullopt;
    session::CoursePreviews previews;
    previews.pixels.resize(count * session::CoursePreviews::kPixels);
    std::memcpy(previews.pixels.data(), text.data() + line_end + 1, bytes);
    return previews;
}

BackgroundCourse::BackgroundCourse(const std::function<session::Course(bool previews)>& map) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        // The marks first, quickly, for the bar and the part skips; then the
        // pictures, which take a pass that draws the frames they show.
        if (writeAll(fds[1], courseToText(map(false))))
            writeAll(fds[1], previewsToText(map(true).previews));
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

void BackgroundCourse::take() {
    if (!course_) {
        std::size_t used = 0;
        course_ = courseFromText(text_, &used);
        if (course_) text_.erase(0, used);
    }
    if (course_ && course_->previews.count() == 0) {
        if (auto previews = previewsFromText(text_)) {
            course_->previews = std::move(*previews);
            text_.clear();
        }
    }
}

void BackgroundCourse::readAvailable(bool wait) {
    char buffer[1 << 16];
    for (;;) {
        if (wait && !course_) {
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, -1);
        }
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            text_.append(buffer, std::size_t(n));
            take();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            if (wait && !course_) continue;
            return;
        }
        // The child has finished writing.
        take();
        ::close(fd_);
        fd_ = -1;
        text_.clear();
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
}

const session::Course* BackgroundCourse::get(bool wait) {
    if (fd_ >= 0) readAvailable(wait);
    return course_ ? &*course_ : nullptr;
}

}  // namespace host
