#pragma once
// ffmpeg as a child process, fed through two pipes: the pictures on its
// standard input, the sound on descriptor kAudioFd. It runs in a process group
// of its own, so that Ctrl+C stops the show, not ffmpeg: the file it has so far
// is completed when its inputs end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace host {

// `name` as found along PATH, or nothing.
std::optional<std::filesystem::path> findOnPath(std::string_view name);

// Writes all of `data`, retrying after interruptions; false on any error
// (a reader that has gone away is one: SIGPIPE must be ignored).
bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

class FfmpegProcess {
public:
    static constexpr int kAudioFd = 3;

    FfmpegProcess() = default;
    ~FfmpegProcess();  // closes the pipes and waits
    FfmpegProcess(const FfmpegProcess&) = delete;
    FfmpegProcess& operator=(const FfmpegProcess&) = delete;

    // Runs `program` with `args` (args[0] its name); false with a reason.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               std::string& error);
    int videoFd() const { return video_fd_; }
    int audioFd() const { return audio_fd_; }
    // The end of the sound: ffmpeg stops waiting for more of it.
    void endAudio();
    // Ends both inputs and waits; false with a reason unless ffmpeg exited with 0.
    bool finish(std::string& error);

private:

    pid_t pid_ = -1;
    int video_fd_ = -1;
    int audio_fd_ = -1;
};

}  // namespace host
