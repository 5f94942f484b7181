#pragma once
// A music module loaded with libxmp: any format it reads (XM, S3M, MOD, IT and
// more), rendered as 16-bit stereo PCM that loops for ever.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace host {

struct MusicError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ModuleInfo {
    std::string title;
    std::string format;
    int channels = 0;
    int patterns = 0;   // as libxmp stores them (its XM loader adds a blank one)
    int positions = 0;  // length of the order list
    int instruments = 0;
    int duration_ms = 0;  // one pass through the song, up to where it loops
};

class MusicModule {
  public:
    // Throws MusicError with one line naming the file when it cannot be read.
    explicit MusicModule(const std::filesystem::path& file);
    MusicModule(MusicModule&& other) noexcept;
    MusicModule& operator=(MusicModule&& other) noexcept;
    ~MusicModule();

    const ModuleInfo& info() const { return info_; }

    // Starts from the song's beginning at `rate_hz` (8000..48000).
    void start(int rate_hz);
    // Fills `frame_count` interleaved left/right frames; silence before start().
    void render(std::int16_t* frames, std::size_t frame_count);
    // Starts again and goes on to `frame` frames after the song's beginning,
    // as if they had been played. libxmp's own seek lands on the start of a
    // pattern without the notes still sounding from before it, so the way there
    // is played: silently (libxmp then skips the mixing, about 0.25 ms per
    // second of song), then its last second aloud, which lets the mixer's
    // volume ramps settle; from there the samples are those of the song played
    // from its start.
    void restartAt(int rate_hz, std::int64_t frame);

  private:
    void release();

    char* context_ = nullptr;  // the libxmp player context
    bool started_ = false;
    ModuleInfo info_;
};

}  // namespace host
