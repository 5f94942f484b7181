#pragma once
// Where the show and the page meet: at every sync point the hook runs the show
// up to ?at on the simulated clock with nothing shown, then stops the run at
// ?until, delivers scheduled and pressed keys, renders a frame for the canvas
// at the VGA's 70 Hz and gives the browser its turn; as the machine's observer
// it writes the trace.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "host/course/course.h"
#include "host/course/course_position.h"
#include "host/course/host_control.h"
#include "host/frame_renderer.h"
#include "host/key_names.h"
#include "host/trace_writer.h"
#include "platform/machine_clock.h"
#include "platform/observer.h"

namespace web {

struct RunSettings {
    bool headless = false;                  // simulated clock, as fast as the browser allows
    std::optional<std::int64_t> at_ps;      // where the run lands; nothing: at its start
    bool loop = false;                      // at its end the run starts again
    std::int64_t until_ps = -1;             // stop at this machine time; -1: never
    std::vector<host::ScheduledKey> keys;  // sorted by time
};

class PageHook : public platform::SyncHook, public platform::Observer {
public:
    // `course`: where the parts start, for part skips; null for none.
    PageHook(RunSettings settings, host::TraceWriter& trace, const host::Course* course);

    // Runs the show to its end, starting it again from `prepare(simulated)` at
    // every seek; writes the last trace event and returns its name ("quit",
    // "sign_off", "until"), or nothing when it ended before landing.
    const char* run(const std::function<void(bool simulated)>& prepare, const std::function<void()>& show);
    // Whether the run has reached its landing moment: the music plays from then on.
    bool landed() const { return !position_.runningUp(); }

    // A key from the page, delivered to the show at the next sync point.
    void press(platform::BiosKey key) { pressed_.push_back(key); }
    // A timeline control from the page, taken at the next sync point after landing.
    void control(host::HostControl c) { controls_.push_back(c); }
    // A click on the seek bar: the run goes to `ms` at the next sync point.
    void seek(double ms) { seek_request_ms_ = ms; }
    void setLooping(bool on) { settings_.loop = on; }
    // The screen as it stands, for the canvas; `frame_number` blinks the cursor.
    const host::RgbaFrame& render(std::uint64_t frame_number);
    const host::RgbaFrame& frame() const { return frame_; }
    // Counts the changed frames rendered, so that the page draws each one once.
    std::uint32_t frameSerial() const { return serial_; }

    void onSync() override;
    // On the way to ?at the page shows nothing and the show gets no key
    // until landing; the browser's turns go by the wall clock.
    std::int64_t quietUntilPs() const override { return position_.runningUp() ? position_.landingPs() : 0; }
    std::int64_t unseenUntilPs() const override { return quietUntilPs(); }
    void onSectionStart(const platform::Section& s) override { trace_.sectionStart(s); }
    void onSectionEnd(const platform::Section& s) override { trace_.sectionEnd(s); }
    void onModeSet(platform::VideoMode mode) override { trace_.modeSet(mode); }
    void onFile(std::string_view name, bool ok) override { trace_.file(name, ok); }
    void onKeyRead(std::string_view key) override { trace_.keyRead(key); }
    void onError(std::string_view what) override { trace_.error(what); }

private:
    void land();
    void deliverKeys();
    void giveBrowserItsTurn(bool render_frame);
    void takeControls();
    void pauseUntilResumed();
    [[noreturn]] void seekTo(double ms);
    bool loopAfter(const char*& last);

    RunSettings settings_;
    host::TraceWriter& trace_;
    const host::Course* course_;
    host::CoursePosition position_;
    std::optional<double> seek_request_ms_;
    std::size_t next_key_ = 0;
    std::deque<platform::BiosKey> pressed_;
    std::deque<host::HostControl> controls_;
    unsigned seen_yields_ = 0;
    std::int64_t next_wall_check_ps_ = 0;
    double next_frame_ms_ = 0;
    double next_yield_ms_ = 0;
    std::uint64_t presented_ = 0;
    std::uint32_t serial_ = 0;
    host::RgbaFrame frame_;
    host::RgbaFrame previous_;  // the frame rendered before, compared with the new one
};

}  // namespace web
