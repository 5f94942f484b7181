#pragma once
// The page's side of a session: the show runs on the page's main thread and
// gives the browser its turn at least every 8 ms (browser.h); on the real
// clock its waits last until the display's next refresh, where the page wakes
// it and then renders its screen (webFramePixels). A ?headless run stays on
// the simulated clock and renders nothing until its end. Keys and controls
// from the page wait in queues for the show's next turn.
#include <cstdint>
#include <deque>

#include "session/course/course.h"
#include "session/frame_renderer.h"
#include "session/session_runner.h"

namespace web {

class PageHost : public session::Host {
public:
    // `course`: where the parts start, for part skips; null for none yet.
    PageHost(bool headless, const session::Course* course) : headless_(headless), course_(course) {}
    // The course, once the page's course worker has mapped it.
    void setCourse(const session::Course* course) { course_ = course; }

    // A key or a control from the page, taken at the show's next turn.
    void press(platform::BiosKey key) { pressed_.push_back(key); }
    void control(session::Control c) { controls_.push_back(c); }
    // The screen as it stands, for the canvas; `frame_number` blinks the cursor.
    const session::RgbaFrame& render(std::uint64_t frame_number);
    const session::RgbaFrame& frame() const { return frame_; }
    // Counts the changed frames rendered, so that the page draws each one once.
    std::uint32_t frameSerial() const { return serial_; }
    // The machine time the frame was rendered at, in milliseconds.
    double frameMs() const { return frame_ms_; }

    bool realTime() const override { return !headless_; }
    std::int64_t wallNs() override;
    // The browser's clock is a call out of the wasm: read at most once per
    // half millisecond of machine time.
    std::int64_t wallCheckPs() const override { return platform::MachineClock::kPsPerMs / 2; }
    std::int64_t turnPeriodNs() const override { return kMaxRunNs; }
    session::Input turn(session::Picture picture, const session::Overlay& overlay) override;
    void idle(std::int64_t ns) override;
    const session::Course* course(bool) override { return course_; }
    void musicStart(std::int64_t) override;
    void musicJump(std::int64_t, std::int64_t) override;
    void musicPaused(bool paused) override;
    // The page's master gain follows it.
    void musicVolume(int percent) override;
    // The last screen as natively written: frame 0 of the cursor's blink.
    void finish() override { render(0); }

private:
    // The show hands the browser its turn at least this often, so that the
    // page keeps drawing and taking input while the show computes.
    static constexpr std::int64_t kMaxRunNs = 8'000'000;

    bool headless_;
    const session::Course* course_;
    std::deque<platform::BiosKey> pressed_;
    std::deque<session::Control> controls_;
    unsigned seen_yields_ = 0;
    std::uint32_t serial_ = 0;
    double frame_ms_ = 0;
    session::RgbaFrame frame_;
    session::RgbaFrame previous_;  // the frame rendered before, compared with the new one
};

}  // namespace web
