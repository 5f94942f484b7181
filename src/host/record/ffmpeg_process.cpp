#include "host/record/ffmpeg_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {
namespace {

// Pipe ends kept well above the numbers the child's are moved to (0 and 3).
constexpr int kLowestFd = 10;
// A roomier video pipe means fewer trips between the two processes.
constexpr int kVideoPipeBytes = 1 << 20;

bool makePipe(int fds[2]) {
    int raw[2];
    if (pipe2(raw, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        fds[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, kLowestFd);
        close(raw[i]);
    }
    return fds[0] >= 0 && fds[1] >= 0;
}

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

std::optional<std::filesystem::path> findOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view dirs = path;
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::filesystem::path dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::filesystem::path candidate = dir / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

FfmpegProcess::~FfmpegProcess() {
    std::string ignored;
    if (pid_ > 0) finish(ignored);
}

bool FfmpegProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                          std::string& error) {
    int video[2], audio[2];
    if (!makePipe(video) || !makePipe(audio)) {
        error = std::string("cannot make pipes for ffmpeg: ") + std::strerror(errno);
        return false;
    }
    fcntl(video[1], F_SETPIPE_SZ, kVideoPipeBytes);  // best effort

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, video[0], 0);
    posix_spawn_file_actions_adddup2(&actions, audio[0], kAudioFd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(video[0]);
    close(audio[0]);
    video_fd_ = video[1];
    audio_fd_ = audio[1];
    if (rc != 0) {
        pid_ = -1;
        closeFd(video_fd_);
        closeFd(audio_fd_);
        error = "cannot run " + program.string() + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

void FfmpegProcess::endAudio() { closeFd(audio_fd_); }

bool FfmpegProcess::finish(std::string& error) {
    closeFd(audio_fd_);
    closeFd(video_fd_);
    if (pid_ <= 0) return true;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = WIFEXITED(status) ? "ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status))
                              : "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

}  // namespace host
