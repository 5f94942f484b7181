#include "host/record/record_format.h"

#include <algorithm>
#include <cctype>

namespace host {

std::optional<Container> containerFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".mp4") return Container::Mp4;
    if (ext == ".mkv") return Container::Mkv;
    return std::nullopt;
}

PictureFormat pictureFormatFor(Container container) {
    return container == Container::Mp4 ? PictureFormat::Yuv420 : PictureFormat::Bgr0;
}

std::vector<std::string> ffmpegArguments(Container container, const EncoderInput& in,
                                         const std::filesystem::path& output) {
    const bool mp4 = container == Container::Mp4;
    std::vector<std::string> a = {
        "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", mp4 ? "yuv420p" : "bgr0",
        "-video_size", std::to_string(in.size.width) + "x" + std::to_string(in.size.height),
        "-framerate", std::to_string(in.fps), "-i", "pipe:0",
        // Raw sound needs no probing; ffmpeg then waits for no more than a packet of it.
        // The sound runs ahead of the pictures: its queue holds seconds of it, so
        // that ffmpeg never stops reading it while an encoder that looks ahead
        // waits for more pictures (with a queue of 8 packets the pipes deadlock).
        "-probesize", "32", "-analyzeduration", "0", "-thread_queue_size", "4096",
        "-f", "s16le", "-ar", std::to_string(in.audio_rate_hz), "-ac", std::to_string(in.audio_channels),
        "-i", "pipe:" + std::to_string(in.audio_fd),
        "-map", "0:v:0", "-map", "1:a:0"};
    if (mp4) {
        // By default a file to share: constant quality (CRF 18 keeps the flat
        // colours and hard edges clean) with the slowest preset that still
        // records the whole show in well under half its length on two cores,
        // a third of the fast encoding's size. The fast encoding is the quickest
        // preset at a low constant quantiser. The planes are BT.709, tagged so
        // that players agree.
        if (in.fast_encoding) a.insert(a.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-qp", "18"});
        else a.insert(a.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"});
        a.insert(a.end(), {"-pix_fmt", "yuv420p",
                           "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                           "-color_range", "tv", "-c:a", "aac", "-aac_coder", "fast", "-b:a", "256k", "-movflags", "+faststart"});
    } else {
        a.insert(a.end(), {"-c:v", "ffv1", "-level", "3", "-slices", "16", "-c:a", "flac"});
    }
    // Named as a file, so that no output name is taken for an option or a protocol.
    a.insert(a.end(), {"-f", mp4 ? "mp4" : "matroska", "file:" + output.string()});
    return a;
}

}  // namespace host
