#pragma once
// What a recording is written as, chosen by the file's extension: .mp4 plays
// anywhere (H.264 in yuv420p with AAC), .mkv keeps every pixel and sample
// (FFV1 in RGB with FLAC). ffmpeg reads the pictures on its standard input and
// the sound, raw 16-bit stereo, on a second pipe.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/options.h"
#include "host/record/frame_scaler.h"

namespace host {

enum class Container { Mp4, Mkv };

std::optional<Container> containerFor(const std::filesystem::path& file);
PictureFormat pictureFormatFor(Container container);

struct EncoderInput {
    session::Size size;
    int fps;
    int audio_rate_hz;
    int audio_channels;
    int audio_fd;  // the pipe's number in ffmpeg
    bool fast_encoding = false;  // .mp4: the quickest encoding instead of a small file
};

// ffmpeg's whole command line, program name first.
std::vector<std::string> ffmpegArguments(Container container, const EncoderInput& input,
                                         const std::filesystem::path& output);

}  // namespace host
