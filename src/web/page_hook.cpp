#include "web/page_hook.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "host/course/moment.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "web/browser.h"

namespace web {
namespace {

using platform::machine;

constexpr double kFramePeriodMs = 1000.0 / 70;
// The browser's clock is a call out of the wasm: it is read at most once per
// half millisecond of machine time, not at every one of a polling loop's
// sync points.
constexpr std::int64_t kWallCheckPs = platform::MachineClock::kPsPerMs / 2;
// The show hands the browser its turn at least this often, so that the page
// keeps drawing and taking input while the show computes.
constexpr double kMaxRunMs = 8;
// How often a paused run looks for the control that resumes it.
constexpr double kPausedTurnMs = 16;

}  // namespace

PageHook::PageHook(RunSettings settings, host::TraceWriter& trace, const host::Course* course)
    : settings_(std::move(settings)), trace_(trace), course_(course), position_(settings_.at_ps) {}

const char* PageHook::run(const std::function<void(bool simulated)>& prepare, const std::function<void()>& show) {
    const char* last = nullptr;
    for (bool again = true; again;) {
        again = false;
        last = "until";
        position_.restart();
        trace_.muteBefore(position_.landingPs());
        try {
            // The way to a moment runs on the simulated clock.
            prepare(settings_.headless || position_.landingPs() > 0);
            if (position_.arrives(0)) land();
            show();
        } catch (const platform::EndOfShow& end) {
            last = end.kind == platform::EndOfShow::Kind::SignOff ? "sign_off" : "quit";
            if (settings_.loop && !position_.runningUp()) again = loopAfter(last);
        } catch (const platform::HostStop& stop) {
            // The other stop a page run has is ?until.
            again = stop.reason == platform::HostStop::Reason::Seek;
        }
    }
    if (position_.runningUp()) return nullptr;
    trace_.write(last);
    render(presented_);
    return last;
}

bool PageHook::loopAfter(const char*& last) {
    trace_.write(last);
    try {
        if (last == std::string_view("sign_off")) {
            auto& clock = machine().clock;
            const std::int64_t until = clock.nowPs() + host::kSignOffBeforeLoopPs;
            while (clock.nowPs() < until) clock.syncPoint(platform::MachineClock::kPsPerMs);
        }
        position_.loop(machine().clock.nowNs());
        trace_.write("loop");
        return true;
    } catch (const platform::HostStop& stop) {
        if (stop.reason == platform::HostStop::Reason::Seek) return true;
        last = "until";
        return false;
    }
}

void PageHook::land() {
    auto& clock = machine().clock;
    if (!settings_.headless) clock.continueAs(platform::ClockKind::RealTime);
    if (position_.takeSeek()) {
        trace_.write("seek", "\"to\":" + host::formatExactMs(position_.landingPs()));
    }
    // Scheduled keys before the moment are not part of the way there.
    const double now_ps = double(clock.nowPs());
    while (next_key_ < settings_.keys.size() &&
           settings_.keys[next_key_].at_ms * platform::MachineClock::kPsPerMs < now_ps) {
        ++next_key_;
    }
    next_wall_check_ps_ = 0;
    next_frame_ms_ = 0;
    announceLanding();
}

void PageHook::onSync() {
    const std::int64_t now_ps = machine().clock.nowPs();
    if (position_.runningUp()) {
        // On the way to ?at the page shows nothing, but stays responsive.
        if (!position_.arrives(now_ps)) return giveBrowserItsTurn(false);
        land();
    }
    // ?until counts every pass of a loop.
    if (settings_.until_ps >= 0 && position_.elapsedPs(now_ps) >= settings_.until_ps)
        throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
    if (next_key_ < settings_.keys.size()) deliverKeys();
    if (yieldCount() != seen_yields_) {
        // Keys can only have arrived while the browser had its turn.
        seen_yields_ = yieldCount();
        while (!pressed_.empty()) {
            trace_.pressedKey(pressed_.front(), machine().keyboard.push(pressed_.front()));
            pressed_.pop_front();
        }
        takeControls();
    }
    giveBrowserItsTurn(true);
}

void PageHook::takeControls() {
    if (seek_request_ms_) seekTo(*std::exchange(seek_request_ms_, std::nullopt));
    const double now_ms = machine().clock.nowMs();
    while (!controls_.empty()) {
        const host::HostControl c = controls_.front();
        controls_.pop_front();
        switch (c) {
            case host::HostControl::Pause:
                pauseUntilResumed();
                if (seek_request_ms_) seekTo(*std::exchange(seek_request_ms_, std::nullopt));
                break;
            case host::HostControl::NextPart:
                if (course_) {
                    if (const auto next = nextPartStart(*course_, now_ms)) seekTo(*next);
                }
                break;
            case host::HostControl::ThisPart:
                if (course_) seekTo(partStartBefore(*course_, now_ms));
                break;
            case host::HostControl::Restart: seekTo(0);
            case host::HostControl::ToggleLoop: break;
        }
    }
}

void PageHook::seekTo(double ms) {
    controls_.clear();
    position_.seek(ms, machine().clock.nowNs());
    throw platform::HostStop{platform::HostStop::Reason::Seek};
}

void PageHook::pauseUntilResumed() {
    // The machine clock stands still: this loop runs inside one sync point,
    // the canvas keeping the last frame.
    trace_.write("pause");
    announcePause(true);
    // Any control or seek ends the pause; a second Pause only that.
    while (controls_.empty() && !seek_request_ms_) yieldToBrowser(kPausedTurnMs);
    if (!controls_.empty() && controls_.front() == host::HostControl::Pause) controls_.pop_front();
    if (!settings_.headless) machine().clock.continueAs(platform::ClockKind::RealTime);
    trace_.write("resume");
    announcePause(false);
}

void PageHook::giveBrowserItsTurn(bool render_frame) {
    const std::int64_t now_ps = machine().clock.nowPs();
    if (now_ps < next_wall_check_ps_) return;
    next_wall_check_ps_ = now_ps + kWallCheckPs;
    const double now_ms = browserNowMs();
    if (render_frame && now_ms >= next_frame_ms_) {
        next_frame_ms_ = now_ms + kFramePeriodMs;
        render(presented_++);
    }
    if (now_ms >= next_yield_ms_) {
        yieldToBrowser(0);
        next_yield_ms_ = browserNowMs() + kMaxRunMs;
    }
}

void PageHook::deliverKeys() {
    const double now_ms = machine().clock.nowMs();
    while (next_key_ < settings_.keys.size() && settings_.keys[next_key_].at_ms <= now_ms) {
        const host::ScheduledKey& k = settings_.keys[next_key_++];
        trace_.scheduledKey(k.name, machine().keyboard.push(k.key));
    }
}

const host::RgbaFrame& PageHook::render(std::uint64_t frame_number) {
    // The canvas is drawn again only for a picture that changed: many parts
    // draw fewer frames than the VGA shows, and each redraw costs the browser
    // more than this comparison.
    std::swap(frame_, previous_);
    host::renderScreen(machine().vga, frame_number, frame_);
    if (frame_.width != previous_.width || frame_.height != previous_.height || frame_.pixels != previous_.pixels)
        ++serial_;
    return frame_;
}

}  // namespace web
