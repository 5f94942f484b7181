// The session runner through a test host: every control a host can name has
// its one effect, a newer control replaces a way to a moment under way, and a
// part left at a seek ends once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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
using testing_support::TestHost;

// The trace's events of a session, as "event" or "event detail", and the
// machine times of its pauses and resumes.
struct Session {
    std::vector<std::string> events;
    std::vector<double> pause_ms;
    std::vector<std::string> shown;  // TestHost::shown
};

Session runSession(const std::vector<std::string>& args, std::vector<TestHost::Step> script) {
    const auto parsed = session::parseOptions(args);
    const session::Options options = std::get<session::Options>(parsed);
    const session::MachineSetup setup{platform::defaultCostProfile(), {DEMO_ASSET_DIR}, std::filesystem::current_path()};
    const session::Course course = session::mapCourseOf(setup, options.command_tail, session::untilMs(options));
    testing_support::TempDir dir;
    session::TraceWriter trace;
    EXPECT_TRUE(trace.open(dir.path() / "t.jsonl"));
    TestHost test_host(std::move(script), &course);
    session::SessionRunner runner(options, test_host, trace);
    Session s;
    runner.run(setup, options.command_tail);
    s.shown = test_host.shown;
    for (const auto& line : testing_support::traceLines(dir.path() / "t.jsonl")) {
        std::string e = testing_support::eventOf(line);
        if (e == "mode" || e == "file" || e == "key_read") continue;
        // The value after `name` in the line, up to `end`, appended to the event.
        const auto append = [&](std::string_view name, char end) {
            const auto at = line.find(name);
            if (at == std::string::npos) return;
            const auto from = at + name.size();
            e.append(" ").append(line, from, line.find(end, from) - from);
        };
        append("\"to\":", '}');
        append("\"part\":", ',');
        append("\"ascii\":", ',');
        append("\"percent\":", ',');
        if (line.find("\"muted\":true") != std::string::npos) e += " muted";
        if (e == "pause" || e == "resume") s.pause_ms.push_back(testing_support::msOf(line));
        s.events.push_back(e);
    }
    return s;
}

TestHost::Step at(double ms, Control c) { return {ms, session::Input{{}, {c}}}; }

struct ControlCase {
    std::string_view name;  // as the hosts name it
    std::vector<std::string> args;
    std::vector<TestHost::Step> script;
    std::vector<std::string> events;  // the trace's events from the part starts on
};

// WARP 2's course: part 2 at 0, part 3 at 1572.5787 ms, part 4 at 28226.40892 ms.
TEST(SessionRunner, EveryNamedControlHasItsEffect) {
    const auto named = [](std::string_view name) { return *session::controlNamed(name); };
    const std::vector<ControlCase> cases = {
        {"pause",
         {"--until", "4", "WARP", "2"},
         {at(3000, named("pause")), at(3500, named("pause"))},
         {"part_start 2", "part_end 2", "part_start 3", "pause", "resume", "part_end 3", "until"}},
        // Landing on part 4's start: part 3 ends once, where it was left.
        {"next",
         {"--until", "29", "WARP", "2"},
         {at(3000, named("next"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "part_start 4",
          "seek 28226.408920000", "part_end 4", "until"}},
        {"this",
         {"--until", "6", "WARP", "2"},
         {at(5000, named("this"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "part_start 3",
          "seek 1572.578700000", "part_end 3", "until"}},
        {"restart",
         {"--until", "3", "WARP", "2"},
         {at(2500, named("restart"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "seek 0.000000000",
          "part_start 2", "part_end 2", "part_start 3", "part_end 3", "until"}},
        {"loop",
         {"--until", "16", "WARP", "D"},
         {at(1000, named("loop"))},
         {"part_start 14", "part_end 14", "quit", "loop", "part_start 14", "part_end 14", "until"}},
        // Steps back go no further than the start; steps on and the end no
        // further than the last second of a course that ends (here at --until,
        // the course's end the first sync point there).
        {"back5",
         {"--until", "3", "WARP", "2"},
         {at(2500, named("back5"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "seek 0.000000000",
          "part_start 2", "part_end 2", "part_start 3", "part_end 3", "until"}},
        {"back30",
         {"--until", "3", "WARP", "2"},
         {at(2500, named("back30"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "seek 0.000000000",
          "part_start 2", "part_end 2", "part_start 3", "part_end 3", "until"}},
        {"forward5",
         {"--until", "5", "WARP", "2"},
         {at(2500, named("forward5"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "seek 4003.189419999",
          "part_end 3", "until"}},
        {"forward30",
         {"--until", "6", "WARP", "2"},
         {at(2500, named("forward30"))},
         {"part_start 2", "part_end 2", "part_start 3", "part_end 3", "seek 5002.534900000",
          "part_end 3", "until"}},
        {"end",
         {"--until", "7", "WARP", "2"},
         {at(500, named("end"))},
         {"part_start 2", "part_end 2", "seek 6000.681720000", "part_end 3", "until"}},
        // The volume within 0..100; mute keeps the level to come back to.
        {"louder",
         {"--volume", "95", "--until", "1", "WARP", "2"},
         {at(300, named("louder")), at(400, named("louder"))},
         {"part_start 2", "volume 100", "volume 100", "part_end 2", "until"}},
        {"quieter",
         {"--volume", "15", "--until", "1", "WARP", "2"},
         {at(300, named("quieter")), at(400, named("quieter"))},
         {"part_start 2", "volume 5", "volume 0", "part_end 2", "until"}},
        {"mute",
         {"--volume", "40", "--until", "1", "WARP", "2"},
         {at(300, named("mute")), at(400, named("mute")), at(500, named("mute")),
          at(600, named("louder"))},
         {"part_start 2", "volume 40 muted", "volume 40", "volume 40 muted", "volume 50",
          "part_end 2", "until"}},
        // The lists are the overlay's (a test of their own): the show runs on.
        {"parts",
         {"--until", "1", "WARP", "2"},
         {at(300, named("parts"))},
         {"part_start 2", "part_end 2", "until"}},
        {"help",
         {"--until", "1", "WARP", "2"},
         {at(300, named("help"))},
         {"part_start 2", "part_end 2", "until"}},
        // The window's own: the runner leaves them be.
        {"fullscreen",
         {"--until", "1", "WARP", "2"},
         {at(300, named("fullscreen"))},
         {"part_start 2", "part_end 2", "until"}},
        {"screenshot",
         {"--until", "1", "WARP", "2"},
         {at(300, named("screenshot"))},
         {"part_start 2", "part_end 2", "until"}},
        {"quit",
         {"--until", "1", "WARP", "2"},
         {at(300, named("quit"))},
         {"part_start 2", "part_end 2", "until"}},
    };
    for (const session::NamedControl& c : session::namedControls()) {
        const auto found = std::find_if(cases.begin(), cases.end(), [&](auto& k) { return k.name == c.name; });
        ASSERT_NE(found, cases.end()) << "no case for the control " << c.name;
        const Session s = runSession(found->args, found->script);
        EXPECT_EQ(s.events, found->events) << c.name;
        // While paused the machine clock stands.
        if (s.pause_ms.size() == 2) {
            EXPECT_EQ(s.pause_ms[0], s.pause_ms[1]);
        }
    }
}

// A click at the bar's very end, from where the full show would end before it landed,
// goes to the last second, as Ctrl+End does.
TEST(SessionRunner, AClickAtTheEndOfTheBarGoesToTheLastSecond) {
    EXPECT_EQ(runSession({"--until", "7", "WARP", "2"}, {at(500, {ControlKind::SeekAlong, 1})}).events,
              (std::vector<std::string>{"part_start 2", "part_end 2", "seek 6000.681720000", "part_end 3", "until"}));
}

// A level from a slider: within 0..100, and heard again after a mute.
TEST(SessionRunner, AVolumeLevelIsClampedAndUnmutes) {
    const std::vector<std::string> args{"--volume", "40", "--until", "1", "WARP", "2"};
    EXPECT_EQ(runSession(args, {at(300, {ControlKind::VolumeTo, 130}), at(400, *session::controlNamed("mute")),
                                at(500, {ControlKind::VolumeTo, 20}), at(600, {ControlKind::VolumeTo, -5})})
                  .events,
              (std::vector<std::string>{"part_start 2", "volume 100", "volume 100 muted", "volume 20", "volume 0",
                                        "part_end 2", "until"}));
}

// On the way to 200 s of the full show: a seek further on goes on along the
// same way, one back starts the show again, Pause lands paused, and keys
// pressed on the way reach the show at the landing.
TEST(SessionRunner, AWayToAMomentGivesWayToNewerControls) {
    const std::vector<TestHost::Step> further = {at(50'000, {ControlKind::SeekTo, 220'000}),
                                                 {60'000, session::Input{{{'a', 0}}, {}}}};
    auto s = runSession({"--at", "200", "--until", "221"}, further);
    ASSERT_GE(s.events.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(s.events.begin(), s.events.begin() + 2),
              (std::vector<std::string>{"seek 220000.000000000", "key 97"}));

    const std::vector<TestHost::Step> back = {at(150'000, {ControlKind::SeekTo, 20'000}),
                                              at(155'000, {ControlKind::Pause}), at(200'000, {ControlKind::Pause})};
    s = runSession({"--at", "200", "--until", "221"}, back);
    ASSERT_GE(s.events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(s.events.begin(), s.events.begin() + 3),
              (std::vector<std::string>{"seek 20000.000000000", "pause", "resume"}));
    // Paused at the landing, the machine clock standing.
    ASSERT_EQ(s.pause_ms.size(), 2u);
    EXPECT_NEAR(s.pause_ms[0], 20000, 1);
    EXPECT_EQ(s.pause_ms[0], s.pause_ms[1]);
    EXPECT_EQ(std::count_if(s.events.begin(), s.events.end(), [](auto& e) { return e.starts_with("seek"); }), 1);
}

// A drag on the timeline: the run holds while it is held, each move goes to
// the moment under the pointer (its preview shown on the way, the screen at
// the landing), and the release goes on from the last moment as it went
// before: playing, paused, or from a landing still to come.
TEST(SessionRunner, ADragHoldsAtEachMomentAndGoesOnAsBefore) {
    struct DragCase {
        std::string_view what;
        std::vector<TestHost::Step> script;
        std::vector<std::string> events;
        double resumed_at_ms;  // where the run went on
        std::vector<std::string> shown;
    };
    const Control end{ControlKind::ScrubEnd};
    const std::vector<DragCase> cases = {
        // On the way to 1.9 s (at 0.5 s of it) the pointer goes back to 1 s:
        // the same way goes on there, and the run holds at 1 s until the
        // release 1 s later. The part left ends where it was left.
        {"playing",
         {at(2000, {ControlKind::ScrubTo, 1900}), at(2500, {ControlKind::ScrubTo, 1000}),
          at(2500, {ControlKind::ScrubTo, 1000}), at(4000, end)},
         {"part_start 2", "part_end 2", "part_start 3", "pause", "part_end 3", "seek 1000.000000000",
          "resume", "part_end 2", "part_start 3", "part_end 3", "until"},
         1000,
         {"preview 1900", "preview 1000", "screen"}},
        // Held at 1.4 s, a move back to 0.6 s starts the show again.
        {"moved back",
         {at(1500, {ControlKind::ScrubTo, 1400}), at(3200, {ControlKind::ScrubTo, 600}), at(4500, end)},
         {"part_start 2", "pause", "part_end 2", "seek 1400.000000000", "part_end 2", "seek 600.000000000",
          "resume", "part_end 2", "part_start 3", "part_end 3", "until"},
         600,
         {"preview 1400", "screen", "preview 600", "screen"}},
        // Paused before the drag: paused after it, until Pause.
        {"paused",
         {at(500, session::Control{ControlKind::Pause}), at(800, {ControlKind::ScrubTo, 1200}),
          at(2000, end), at(3000, session::Control{ControlKind::Pause})},
         {"part_start 2", "pause", "part_end 2", "seek 1200.000000000", "resume", "part_end 2", "part_start 3",
          "part_end 3", "until"},
         1200,
         {"screen", "preview 1200", "screen"}},
        // Let go on the way: the run plays from the landing.
        {"let go on the way",
         {at(300, {ControlKind::ScrubTo, 1800}), at(400, end)},
         {"part_start 2", "pause", "part_end 2", "seek 1800.000000000", "resume", "part_end 3", "until"},
         1800,
         {"preview 1800"}},
    };
    for (const DragCase& c : cases) {
        const Session s = runSession({"--until", "3", "WARP", "2"}, c.script);
        EXPECT_EQ(s.events, c.events) << c.what;
        ASSERT_EQ(s.pause_ms.size(), 2u) << c.what;
        // The clock stood while the run held: it went on from the moment itself.
        EXPECT_NEAR(s.pause_ms[1], c.resumed_at_ms, 1) << c.what;
        EXPECT_EQ(s.shown, c.shown) << c.what;
    }
}

}  // namespace
