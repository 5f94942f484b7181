// The viewer's controls through the session runner, in a host that gives
// them at set machine times: steps, the end, volume and the lists; and the
// one table of host keys that the window and the help read.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/trace_writer.h"
#include "platform/machine.h"
#include "session/controls.h"
#include "session/machine_setup.h"
#include "session/session_runner.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using session::Control;
using session::ControlKind;

const session::MachineSetup kSetup{platform::defaultCostProfile(), {DEMO_ASSET_DIR}, "."};

// Gives each control once the machine's clock has reached its moment, on the
// simulated clock, and notes what the runner asks of it.
class ScriptedHost : public session::Host {
public:
    struct Step {
        double at_ms;
        Control control;
    };
    ScriptedHost(std::vector<Step> steps, const host::Course& course) : steps_(std::move(steps)), course_(course) {}

    bool realTime() const override { return false; }
    std::int64_t turnPeriodNs() const override { return 0; }
    session::Input turn(session::Picture, const session::Overlay& overlay) override {
        overlays.push_back(overlay);
        session::Input input;
        const double now = platform::machine().clock.nowMs();
        if (next_ < steps_.size() && steps_[next_].at_ms <= now) input.controls.push_back(steps_[next_++].control);
        return input;
    }
    const host::Course* course(bool) override { return &course_; }
    void musicVolume(int percent) override { volumes.push_back(percent); }
    // The sync points the steps need.
    std::int64_t outputsQuietUntilPs() const override {
        if (next_ >= steps_.size()) return std::numeric_limits<std::int64_t>::max();
        return std::int64_t(steps_[next_].at_ms) * platform::MachineClock::kPsPerMs;
    }

    std::vector<int> volumes;
    std::vector<session::Overlay> overlays;

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    const host::Course& course_;
};

struct Watched {
    std::vector<std::string> trace;
    std::vector<int> volumes;
    std::vector<session::Overlay> overlays;
};

Watched runWith(std::vector<ScriptedHost::Step> steps) {
    static const host::Course course = session::mapCourseOf(kSetup, "", std::nullopt);
    testing_support::TempDir dir;
    host::Options options;
    ScriptedHost host(std::move(steps), course);
    {
        host::TraceWriter trace;
        EXPECT_TRUE(trace.open(dir.path() / "t.jsonl"));
        session::SessionRunner runner(options, host, trace);
        runner.run(kSetup, "");
    }
    return {testing_support::traceLines(dir.path() / "t.jsonl"), host.volumes, host.overlays};
}

std::vector<std::string> eventsNamed(const Watched& run, const std::string& event) {
    std::vector<std::string> found;
    for (const auto& line : run.trace) {
        if (testing_support::eventOf(line) == event) found.push_back(line);
    }
    return found;
}

double seekTarget(const std::string& line) { return std::stod(line.substr(line.find("\"to\":") + 5)); }

TEST(Controls, StepsGoFromWhereTheViewerIsAndStayWithinTheCourse) {
    // The full show ends at 261335.587 ms: the end is its last second.
    constexpr double kLastSecond = 260335.587;
    const Watched run = runWith({
        {1000, {ControlKind::StepBy, -5}},  // before the start: to the start
        {20000, {ControlKind::StepBy, -5}},
        {16000, {ControlKind::StepBy, 30}},
        {50000, {ControlKind::StepBy, -30}},
        {30000, {ControlKind::ToEnd}},
        {260500, {ControlKind::StepBy, 5}},  // in the last second: nowhere further
    });
    const auto seeks = eventsNamed(run, "seek");
    ASSERT_EQ(seeks.size(), 5u);
    // From the sync point that took the control, a few microseconds after its moment.
    const double expected[] = {0, 15000, 46000, 20000, kLastSecond};
    for (std::size_t i = 0; i < seeks.size(); ++i) EXPECT_NEAR(seekTarget(seeks[i]), expected[i], 0.1) << seeks[i];
    EXPECT_EQ(testing_support::eventOf(run.trace.back()), "quit");
}

TEST(Controls, VolumeStepsWithinItsRangeAndMuteKeepsTheLevelToComeBackTo) {
    const Watched run = runWith({
        {1000, {ControlKind::Volume, 10}},  // already full
        {1100, {ControlKind::Volume, -10}},
        {1200, {ControlKind::Volume, -10}},
        {1300, {ControlKind::Mute}},
        {1400, {ControlKind::Mute}},
        {1500, {ControlKind::Mute}},
        {1600, {ControlKind::Volume, 10}},  // unmutes
    });
    EXPECT_EQ(run.volumes, (std::vector<int>{100, 90, 80, 0, 80, 0, 90}));
    EXPECT_EQ(eventsNamed(run, "volume").size(), 7u);
    EXPECT_NE(eventsNamed(run, "volume")[3].find("\"muted\":true"), std::string::npos);
}

TEST(Controls, TheListsOpenOneAtATimeAndKeepTheTimelineShown) {
    const Watched run = runWith({
        {1000, {ControlKind::Help}},
        {5000, {ControlKind::Parts}},  // replaces the help
        {9000, {ControlKind::Parts}},
    });
    auto overlayAt = [&](double ms) {
        // The overlays are in the order of the turns; find the last one at or before `ms`.
        const session::Overlay* at = nullptr;
        for (const auto& o : run.overlays) {
            if (o.bar.now_ms <= ms) at = &o;
        }
        return at;
    };
    ASSERT_NE(overlayAt(4000), nullptr);
    EXPECT_TRUE(overlayAt(4000)->help && overlayAt(4000)->shown && !overlayAt(4000)->parts);
    EXPECT_TRUE(overlayAt(8000)->parts && !overlayAt(8000)->help && overlayAt(8000)->shown);
    EXPECT_FALSE(overlayAt(12000)->parts || overlayAt(12000)->help);
}

TEST(HostKeys, EachNamesAControlOnceAndNoneIsAKeyTheShowNeeds) {
    std::set<std::string> keys;
    for (const session::KeyBinding& b : session::keyBindings()) {
        EXPECT_TRUE(session::controlNamed(b.control).has_value()) << b.control;
        EXPECT_TRUE(keys.insert(session::keyLabel(b.key)).second) << session::keyLabel(b.key) << " twice";
        // The show reads Esc, and any key in two parts: a host key is a Ctrl or
        // Alt combination or a key the show's machine has no code for.
        const bool own_key = b.key.key == "pause" || b.key.key == "f11" || b.key.key == "f12";
        EXPECT_TRUE(b.key.ctrl || b.key.alt || own_key) << session::keyLabel(b.key);
    }
    EXPECT_EQ(session::keyLabel({"left", true, true}), "Ctrl+Shift+Left");
    EXPECT_EQ(session::keyLabel({"f11"}), "F11");
    EXPECT_EQ(session::bindingFor({"left", true, true})->control, "back5");
    EXPECT_FALSE(session::bindingFor({"left"}).has_value()) << "the show's own arrow key";
    // The help has a line per control with keys, its keys together.
    bool pause_line = false;
    for (const auto& line : session::keyHelp()) pause_line |= line.keys == "Pause or Ctrl+P";
    EXPECT_TRUE(pause_line);
}

}  // namespace
