/*
 * Wraps one libxmp player context: the constructor loads the file, start or restartAt sets the
 * position, and render pulls PCM onwards from there. The context has a single owner, and a
 * moved-from object holds null. The started flag decides whether a player has to be ended before a
 * restart or release.
 */
#include "host/audio/music_module.h"

#include <xmp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {
namespace {

// The header declares the context as a plain char* and does without xmp.h; the build stops here if
// libxmp's type is a different one.
static_assert(std::is_same_v<xmp_context, char*>);

std::string loadFailure(int code) {
    // libxmp returns its errors negated, while the constants are positive.
    switch (-code) {
        case XMP_ERROR_FORMAT:
            return "not a module format libxmp knows";
        case XMP_ERROR_DEPACK:
            return "cannot unpack it";
        case XMP_ERROR_SYSTEM:
            return std::strerror(xmp_syserrno() ? xmp_syserrno() : errno);
        default:
            return "damaged or truncated";
    }
}

}  // namespace

MusicModule::MusicModule(const std::filesystem::path& file) {
    const std::string name = "cannot read music module " + file.string() + ": ";
    // The error_code overloads keep filesystem exceptions out, so a bad path ends in MusicError as
    // well.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw MusicError(name +
                         (std::filesystem::exists(file, ec) ? "not a file" : "no such file"));
    context_ = xmp_create_context();
    if (!context_) throw MusicError(name + "out of memory");
    const int code = xmp_load_module(context_, file.c_str());
    if (code < 0) {
        // A throwing constructor never reaches the destructor, so the context is freed by hand.
        xmp_free_context(context_);
        throw MusicError(name + loadFailure(code));
    }
    xmp_module_info mi{};
    xmp_get_module_info(context_, &mi);
    info_.title = mi.mod->name;
    info_.format = mi.mod->type;
    info_.channels = mi.mod->chn;
    info_.patterns = mi.mod->pat;
    info_.positions = mi.mod->len;
    info_.instruments = mi.mod->ins;
    // The first sequence is the one that starts at the song's beginning; a module without
    // sequences reports 0.
    info_.duration_ms = mi.num_sequences > 0 ? mi.seq_data[0].duration : 0;
}

MusicModule::MusicModule(MusicModule&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)),
      started_(std::exchange(other.started_, false)),
      info_(std::move(other.info_)) {}

MusicModule& MusicModule::operator=(MusicModule&& other) noexcept {
    if (this == &other) return *this;
    release();
    context_ = std::exchange(other.context_, nullptr);
    started_ = std::exchange(other.started_, false);
    info_ = std::move(other.info_);
    return *this;
}

MusicModule::~MusicModule() {
    release();
}

// Undoes the steps in reverse: player, module, context. The null check makes it harmless on a
// moved-from object.
void MusicModule::release() {
    if (!context_) return;
    if (started_) xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
    context_ = nullptr;
    started_ = false;
}

void MusicModule::start(int rate_hz) {
    if (started_) xmp_end_player(context_);
    // Format 0 is libxmp's default of signed 16-bit stereo, which render counts on. After a
    // failure the flag is false and render gives silence.
    started_ = xmp_start_player(context_, rate_hz, 0) == 0;
    if (!started_) throw MusicError("cannot play music at " + std::to_string(rate_hz) + " Hz");
    // Set after each start, because starting a player brings back libxmp's default interpolation.
    xmp_set_player(context_, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
}

void MusicModule::restartAt(int rate_hz, std::int64_t frame) {
    start(rate_hz);
    constexpr std::int64_t kChunkFrames = 8192;
    std::vector<std::int16_t> scratch(std::size_t(kChunkFrames) * 2);
    auto play = [&](std::int64_t frames) {
        for (; frames > 0; frames -= kChunkFrames) render(scratch.data(), std::size_t(std::min(frames, kChunkFrames)));
    };
    // At 44100 Hz, frame 100000 splits into 55900 silent and 44100 aloud; frame 20000 is played
    // aloud entirely.
    const std::int64_t aloud = std::min<std::int64_t>(frame, rate_hz);
    xmp_set_player(context_, XMP_PLAYER_VOLUME, 0);
    play(frame - aloud);
    // Must come back before the last stretch, or everything rendered afterwards would stay mute.
    xmp_set_player(context_, XMP_PLAYER_VOLUME, 100);
    play(aloud);
}

void MusicModule::render(std::int16_t* frames, std::size_t frame_count) {
    // Four bytes a frame, passed on as an int, so one call must stay below 536,870,912 frames.
    const std::size_t bytes = frame_count * 2 * sizeof(std::int16_t);
    // Loop count 0: the song restarts at its restart position for ever.
    if (!started_ || xmp_play_buffer(context_, frames, int(bytes), 0) != 0)
        std::fill_n(frames, frame_count * 2, std::int16_t{0});
}

}  // namespace host
