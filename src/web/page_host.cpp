#include "web/page_host.h"

#include <utility>

#include "platform/machine.h"
#include "web/browser.h"

namespace web {

std::int64_t PageHost::wallNs() { return std::int64_t(browserNowMs() * 1e6); }

session::Input PageHost::turn(session::Picture, const session::Overlay&) {
    // The page renders the screen on its animation frames and draws its own
    // timeline. The machine clock's waits give the browser turns of their own;
    // a turn is asked for here only when none came for a while.
    if (wallNs() >= std::int64_t(lastTurnMs() * 1e6) + kMaxRunNs) yieldToBrowser();
    session::Input input;
    // Keys and controls can only have arrived while the browser had its turn.
    if (yieldCount() == seen_yields_) return input;
    seen_yields_ = yieldCount();
    input.keys.assign(pressed_.begin(), pressed_.end());
    input.controls.assign(controls_.begin(), controls_.end());
    pressed_.clear();
    controls_.clear();
    return input;
}

void PageHost::idle(std::int64_t ns) { waitForRefresh(double(ns) / 1e6); }

void PageHost::musicStart(std::int64_t) { announceLanding(); }

void PageHost::musicJump(std::int64_t, std::int64_t) { announceLanding(); }

void PageHost::musicPaused(bool paused) { announcePause(paused); }

void PageHost::musicVolume(int percent) { announceVolume(percent); }

const session::RgbaFrame& PageHost::render(std::uint64_t frame_number) {
    // The canvas is drawn again only for a picture that changed: many parts
    // draw fewer frames than the VGA shows, and each redraw costs the browser
    // more than this comparison.
    std::swap(frame_, previous_);
    session::renderScreen(platform::machine().vga, frame_number, frame_);
    frame_ms_ = platform::machine().clock.nowMs();
    if (frame_.width != previous_.width || frame_.height != previous_.height || frame_.pixels != previous_.pixels)
        ++serial_;
    return frame_;
}

}  // namespace web
