#pragma once
// The music of one run, as the options ask: the show's own module (demo.xm in
// the asset folders) or --music FILE, played live beside a window and written
// to --wav FILE in step with machine time; none with --no-music or on the
// NOSOUND path (a WAV then holds silence of the run's length).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/audio/music_player.h"
#include "host/audio/music_renderer.h"
#include "host/audio/wav_writer.h"
#include "session/options.h"

namespace host {

// The module a run plays: --music FILE as given, else demo.xm from the first
// asset folder that has it; none with --no-music, on the NOSOUND path, or when
// the show's own module is missing (a one-line warning).
std::optional<std::filesystem::path> musicFileFor(
    const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs);
// Loads `file`; one that fails is a one-line warning and no music.
std::optional<MusicModule> openMusic(const std::optional<std::filesystem::path>& file);

class ShowMusic {
  public:
    // Reads the module and opens the WAV file before anything starts. Throws
    // MusicError (one line naming the file) when --music cannot be read or
    // --wav cannot be written; a missing own module is only a warning.
    ShowMusic(const session::Options& options, const std::vector<std::filesystem::path>& asset_dirs,
              bool live);

    // Live playback from machine time `at_ns` of the song, right before the
    // show's first frame.
    void start(std::int64_t at_ns = 0);
    // The run goes on from machine time `to_ns` instead of `from_ns`: the live
    // music jumps there, and the WAV file, complete up to `from_ns`, goes on
    // with the music from `to_ns`.
    void jump(std::int64_t from_ns, std::int64_t to_ns);
    void setPaused(bool paused);
    // The live music's volume from now on, 0..100; the WAV file keeps --volume.
    void setVolume(int percent);
    // The end of the run at machine time `end_ns`, whichever way it ended: fades
    // the live music out (quickly when the user interrupted the run) and
    // completes the WAV with the full fade. False, with a message printed, when
    // the WAV could not be written.
    bool finish(std::int64_t end_ns, bool interrupted = false);

  private:
    void writeWavUntil(std::int64_t t_ns);

    std::optional<MusicModule> live_module_;  // until start()
    int volume_percent_;
    std::unique_ptr<MusicPlayer> player_;
    std::unique_ptr<MusicRenderer> renderer_;  // only with --wav
    WavWriter wav_;
};

}  // namespace host
