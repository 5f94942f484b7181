// The viewer's controls through the session runner in the test host: steps
// from where the viewer is, the lists over the picture; and the one table of
// host keys that the window, the page and the help read.
#include "session/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "session/options.h"
#include "session/trace_writer.h"
#include "session/machine_setup.h"
#include "session/session_runner.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"
#include "support/test_host.h"

namespace {

using session::Control;
using session::ControlKind;

const session::MachineSetup kSetup{platform::defaultCostProfile(), {DEMO_ASSET_DIR}, "."};

struct Watched {
    std::vector<std::string> trace;
    std::vector<session::Overlay> overlay_changes;
    session::Course course;
};

// A run of `args` with the controls given at moments of the test host's wall
// clock (all machine time run so far, the ways to moments included).
Watched runWith(std::vector<testing_support::TestHost::Step> script, const std::vector<std::string>& args) {
    const session::Options options = std::get<session::Options>(session::parseOptions(args));
    const session::Course course =
        session::mapCourseOf(kSetup, options.command_tail, session::untilMs(options));
    testing_support::TempDir dir;
    testing_support::TestHost host(std::move(script), &course);
    {
        session::TraceWriter trace;
        EXPECT_TRUE(trace.open(dir.path() / "t.jsonl"));
        session::SessionRunner runner(options, host, trace);
        runner.run(kSetup, "");
    }
    return {testing_support::traceLines(dir.path() / "t.jsonl"), host.overlay_changes, course};
}

Watched runWith(const std::vector<std::pair<double, Control>>& steps, const std::vector<std::string>& args) {
    std::vector<testing_support::TestHost::Step> script;
    for (const auto& [at_ms, control] : steps) script.push_back({at_ms, session::Input{{}, {control}}});
    return runWith(std::move(script), args);
}

std::vector<std::string> eventsNamed(const Watched& run, const std::string& event) {
    std::vector<std::string> found;
    for (const auto& line : run.trace) {
        if (testing_support::eventOf(line) == event) found.push_back(line);
    }
    return found;
}

double seekTarget(const std::string& line) {
    return std::stod(line.substr(line.find("\"to\":") + 5));
}

TEST(Controls, StepsGoFromWhereTheViewerIsAndStayWithinTheCourse) {
    // Each step taken paused, so that it goes from the pause's machine time exactly.
    const struct {
        Control step;
        double at_wall_ms;
    } steps[] = {
        {{ControlKind::StepBy, -5}, 1000},  // at 1 s: to the start, no further
        {{ControlKind::StepBy, -5}, 21000},  {{ControlKind::StepBy, 30}, 40000},
        {{ControlKind::StepBy, -30}, 90000}, {{ControlKind::StepBy, 5}, 120000},
        {{ControlKind::ToEnd}, 170000},
    };
    std::vector<std::pair<double, Control>> script;
    for (const auto& s : steps) {
        script.push_back({s.at_wall_ms, {ControlKind::Pause}});
        script.push_back({s.at_wall_ms + 100, s.step});  // the wall clock runs on while paused
    }
    const Watched run = runWith(script, {"--until", "70"});
    const auto pauses = eventsNamed(run, "pause");
    const auto seeks = eventsNamed(run, "seek");
    ASSERT_EQ(pauses.size(), std::size(steps));
    ASSERT_EQ(seeks.size(), std::size(steps));
    // The course ends at --until: the end is its last second.
    const double expected[] = {0,
                               testing_support::msOf(pauses[1]) - 5000,
                               testing_support::msOf(pauses[2]) + 30000,
                               testing_support::msOf(pauses[3]) - 30000,
                               testing_support::msOf(pauses[4]) + 5000,
                               session::lastSecondMs(run.course)};
    for (std::size_t i = 0; i < seeks.size(); ++i)
        EXPECT_NEAR(seekTarget(seeks[i]), expected[i], 0.002) << seeks[i];
    EXPECT_EQ(testing_support::eventOf(run.trace.back()), "until");

    // In the last second of a course that ends, a step on goes nowhere: the
    // one seek is --at's. (WARP 2 to --until 10: the last second from 9.0 s.)
    const Watched last =
        runWith({{9700, {ControlKind::StepBy, 5}}, {9800, {ControlKind::StepBy, 30}}},
                {"--at", "9.5", "--until", "10", "WARP", "2"});
    EXPECT_EQ(eventsNamed(last, "seek").size(), 1u);
}

TEST(Controls, TheListsOpenOneAtATimeAndKeepTheTimelineShown) {
    const Watched run = runWith(
        {
            {1000, {ControlKind::Help}},
            {5000, {ControlKind::Parts}},  // replaces the help
            {9000, {ControlKind::Parts}},
        },
        {"--until", "13"});
    auto overlayAt = [&](double ms) {
        // The overlay as it stood at `ms`: the last change at or before it.
        const session::Overlay* at = nullptr;
        for (const auto& o : run.overlay_changes) {
            if (o.bar.now_ms <= ms) at = &o;
        }
        return at;
    };
    ASSERT_NE(overlayAt(4000), nullptr);
    EXPECT_TRUE(overlayAt(4000)->help && overlayAt(4000)->shown && !overlayAt(4000)->parts);
    EXPECT_TRUE(overlayAt(8000)->parts && !overlayAt(8000)->help && overlayAt(8000)->shown);
    EXPECT_FALSE(overlayAt(12000)->parts || overlayAt(12000)->help);
}

// Esc closes an open list and does not reach the show; with none open it does.
TEST(Controls, EscClosesAListInsteadOfReachingTheShow) {
    const platform::BiosKey esc{27, 0x01};
    const Watched run = runWith(
        std::vector<testing_support::TestHost::Step>{
            {1000, session::Input{{}, {{ControlKind::Parts}}}},
            {2000, session::Input{{esc}, {}}},
            {3000, session::Input{{}, {{ControlKind::Help}}}},
            {4000, session::Input{{esc}, {}}},
            {5000, session::Input{{esc}, {}}},
        },
        {"--until", "6", "WARP", "2"});
    bool parts_seen = false, help_seen = false;
    for (const session::Overlay& o : run.overlay_changes) {
        parts_seen |= o.parts;
        help_seen |= o.help;
        if (o.bar.now_ms >= 2000 && o.bar.now_ms < 3000) {
            EXPECT_FALSE(o.parts) << o.bar.now_ms;
        }
        if (o.bar.now_ms >= 4000) {
            EXPECT_FALSE(o.help) << o.bar.now_ms;
        }
    }
    EXPECT_TRUE(parts_seen && help_seen);
    const std::vector<std::string> keys = eventsNamed(run, "key");
    ASSERT_EQ(keys.size(), 1u) << "only the Esc pressed with no list open reaches the show";
}

TEST(HostKeys, EachNamesAControlOnceAndNoneIsAKeyTheShowNeeds) {
    std::set<std::string> keys;
    for (const session::KeyBinding& b : session::keyBindings()) {
        EXPECT_TRUE(session::controlNamed(b.control).has_value()) << b.control;
        EXPECT_TRUE(keys.insert(session::keyLabel(b.key)).second)
            << session::keyLabel(b.key) << " twice";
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
