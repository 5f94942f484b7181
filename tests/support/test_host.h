#pragma once
// A host for the session runner in tests: the whole run on the simulated
// clock, a turn at every sync point, and the viewer's input scripted at
// moments of its wall clock: the machine time passed in every start of the
// show so far plus the time it has idled while paused.
#include <cstdint>
#include <string>
#include <vector>

#include "session/course/course.h"
#include "platform/machine.h"
#include "session/session_runner.h"

namespace testing_support {

class TestHost : public session::Host {
public:
    struct Step {
        double at_ms;  // wall time
        session::Input input;
    };
    TestHost(std::vector<Step> script, const session::Course* course) : script_(std::move(script)), course_(course) {}

    bool realTime() const override { return false; }
    std::int64_t wallNs() override {
        // Machine time as it passes; a new start of the show takes none back.
        const std::int64_t now = platform::machine().clock.nowNs();
        if (now > last_machine_ns_) wall_ns_ += now - last_machine_ns_;
        last_machine_ns_ = now;
        return wall_ns_;
    }
    std::int64_t turnPeriodNs() const override { return 0; }
    session::Input turn(session::Picture picture, const session::Overlay& overlay) override {
        const std::string what = overlay.preview_ms ? "preview " + std::to_string(int(*overlay.preview_ms))
                                 : picture == session::Picture::New ? "screen"
                                                                     : "";
        if (!what.empty() && (shown.empty() || shown.back() != what)) shown.push_back(what);
        const bool changed = overlay.shown != last_overlay.shown ||
                             overlay.help != last_overlay.help ||
                             overlay.parts != last_overlay.parts;
        if (changed || overlay_changes.empty()) overlay_changes.push_back(overlay);
        last_overlay = overlay;
        session::Input input;
        while (next_ < script_.size() && script_[next_].at_ms * 1e6 <= double(wallNs())) {
            const session::Input& step = script_[next_++].input;
            input.keys.insert(input.keys.end(), step.keys.begin(), step.keys.end());
            input.controls.insert(input.controls.end(), step.controls.begin(), step.controls.end());
            input.close = input.close || step.close;
        }
        return input;
    }
    void idle(std::int64_t ns) override { wall_ns_ += ns; }
    const session::Course* course(bool) override { return course_; }
    void musicVolume(int percent) override { volumes.push_back(percent); }

    session::Overlay last_overlay;
    // The overlay at the first turn and whenever it was shown, hidden, or a list opened or closed.
    std::vector<session::Overlay> overlay_changes;
    std::vector<int> volumes;  // as the runner set them
    // What the runner asked to be shown, as it changed: "preview MS", a
    // drag's preview of that moment, or "screen", the machine's screen now.
    std::vector<std::string> shown;

  private:
    std::vector<Step> script_;
    std::size_t next_ = 0;
    const session::Course* course_;
    std::int64_t wall_ns_ = 0;
    std::int64_t last_machine_ns_ = platform::machine().clock.nowNs();
};

}  // namespace testing_support
