// render_music MODULE OUT.wav: one pass of the module as the native program
// plays it (libxmp at 44.1 kHz, spline interpolation, full volume), for the
// page, which loops it as libxmp does from the song's restart position 0.
#include <cstdio>
#include <vector>

#include "host/audio/music_module.h"
#include "host/audio/music_renderer.h"
#include "host/audio/wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_music MODULE OUT.wav\n");
        return 2;
    }
    try {
        host::MusicModule module{argv[1]};
        const std::int64_t length_ns = std::int64_t(module.info().duration_ms) * 1'000'000;
        if (length_ns <= 0) {
            std::fprintf(stderr, "render_music: %s has no playable sequence\n", argv[1]);
            return 1;
        }
        host::MusicRenderer renderer{std::move(module)};
        host::WavWriter wav;
        std::string error;
        if (!wav.open(argv[2], host::MusicRenderer::kRateHz, host::MusicRenderer::kChannels, error)) {
            std::fprintf(stderr, "render_music: %s\n", error.c_str());
            return 1;
        }
        std::vector<std::int16_t> pcm;
        renderer.renderUntil(length_ns, pcm);
        wav.write(pcm);
        if (!wav.close(error)) {
            std::fprintf(stderr, "render_music: %s\n", error.c_str());
            return 1;
        }
    } catch (const host::MusicError& e) {
        std::fprintf(stderr, "render_music: %s\n", e.what());
        return 1;
    }
    return 0;
}
