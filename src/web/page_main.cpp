// The page's entry points, called from page.js. One run at a time: the page
// starts a run, presses keys into it while it runs, and reads its screen,
// trace (/trace.jsonl) and last event when the run's promise resolves.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "driver/part_table.h"
#include "driver/recipients.h"
#include "driver/show_driver.h"
#include "session/course/course.h"
#include "session/key_names.h"
#include "session/options.h"
#include "session/trace_writer.h"
#include "platform/cost_profile.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "session/machine_setup.h"
#include "session/session_runner.h"
#include "web/browser.h"
#include "web/page_host.h"
#include "web/row_stretch.h"

namespace {

using platform::machine;

constexpr const char* kTracePath = "/trace.jsonl";
// Mapping the course hands the browser its turn at least this often.
constexpr double kMaxMappingRunMs = 8;

// Pictures from the page's /assets, the marker file in the root of its file system.
const session::MachineSetup& pageSetup() {
    static const session::MachineSetup setup{platform::defaultCostProfile(), {"/assets"}, "/"};
    return setup;
}

std::unique_ptr<session::TraceWriter> trace;
std::unique_ptr<web::PageHost> page_host;
std::unique_ptr<session::SessionRunner> runner;
std::unique_ptr<session::Course> course;  // of the current run, once the page gives it
std::string last_event;
std::string message;

// The course mapped last by webMapCourse, in the page's course worker.
std::optional<session::Course> mapped;
bool abandon_mapping = false;

// The page's address as the native program's options: one model, one check.
std::variant<session::Options, session::OptionError> pageOptions(const char* command_tail, bool headless, bool loop,
                                                           const char* at, const char* until, const char* keys,
                                                           int volume = 100) {
    std::vector<std::string> args;
    if (headless) args.push_back("--headless");
    if (loop) args.push_back("--loop");
    args.insert(args.end(), {"--volume", std::to_string(volume)});
    if (at) args.insert(args.end(), {"--at", at});
    if (until) args.insert(args.end(), {"--until", until});
    if (keys && *keys) args.insert(args.end(), {"--keys", keys});
    args.insert(args.end(), {"--", command_tail});
    return session::parseOptions(args);
}

const char* outcomeEvent(session::Outcome outcome) {
    switch (outcome) {
        case session::Outcome::SignOff: return "sign_off";
        case session::Outcome::Quit: return "quit";
        default: return "until";  // the one stop a page run has
    }
}

}  // namespace

extern "C" {

// Runs the show for the raw command tail, again at its end while `loop`.
// `at` and `until` are the ?at and ?until texts and `keys` a --keys schedule,
// read as the native options read them (null: none); `volume` (0..100) and
// `muted`: the music as the page's last run left it. Returns the last trace
// event, or "" with webMessage() set when the settings are malformed or the
// run ends before ?at.
EMSCRIPTEN_KEEPALIVE const char* webRun(const char* command_tail, int headless, int loop, const char* at,
                                        const char* until, const char* keys, int volume, int muted) {
    auto parsed = pageOptions(command_tail, headless != 0, loop != 0, at, until, keys, volume);
    if (const auto* error = std::get_if<session::OptionError>(&parsed)) {
        message = error->message;
        return "";
    }
    const session::Options options = std::get<session::Options>(std::move(parsed));

    runner.reset();
    page_host.reset();
    // The part skips need the course, which the page gives the run when the
    // course worker has mapped it (webCourseBegin); until then it has none.
    course.reset();
    trace = std::make_unique<session::TraceWriter>();
    if (!trace->open(kTracePath)) {
        message = "cannot write the trace";
        return "";
    }
    page_host = std::make_unique<web::PageHost>(options.headless, nullptr);
    runner = std::make_unique<session::SessionRunner>(options, *page_host, *trace);
    runner->setMuted(muted != 0);
    const session::Outcome outcome = runner->run(pageSetup(), options.command_tail);
    trace.reset();  // closes the file
    if (outcome == session::Outcome::NeverLanded) {
        message = runner->message();
        return "";
    }
    last_event = outcomeEvent(outcome);
    return last_event.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* webMessage() { return message.c_str(); }

// Maps the course of a command tail and ?until: a quiet pass on the simulated
// clock, giving the browser its turn as the show runs (in the page's course
// worker, so that a newer command line can replace it); with `previews`, a
// pass that also takes the timeline's small pictures. Returns false when
// abandoned (webAbandonMapping) or for a malformed ?until.
EMSCRIPTEN_KEEPALIVE int webMapCourse(const char* command_tail, const char* until, int previews) {
    auto parsed = pageOptions(command_tail, false, false, nullptr, until, nullptr);
    const auto* options = std::get_if<session::Options>(&parsed);
    if (!options) return 0;
    mapped.reset();
    abandon_mapping = false;
    double next_turn_ms = 0;
    session::Course course_mapped = session::mapCourseOf(pageSetup(), options->command_tail, session::untilMs(*options), [&] {
            if (web::browserNowMs() < next_turn_ms) return;
            web::yieldToBrowser();
            if (abandon_mapping) throw platform::HostStop{platform::HostStop::Reason::UserQuit};
            next_turn_ms = web::browserNowMs() + kMaxMappingRunMs;
        }, previews != 0);
    if (abandon_mapping) return 0;
    mapped = std::move(course_mapped);
    return 1;
}

// A newer command line to map: the mapping under way stops at its next turn.
EMSCRIPTEN_KEEPALIVE void webAbandonMapping() { abandon_mapping = true; }

// A key pressed on the page, by its --keys name; false for a name the show has no key for.
EMSCRIPTEN_KEEPALIVE int webPressKey(const char* name) {
    const auto key = session::keyFromName(name);
    if (!key || !page_host) return 0;
    page_host->press(*key);
    return 1;
}

// Whether the page's run acts on a control: not the window's own (full
// screen, a screenshot, quitting), nor the lists, which the page draws itself.
bool pageRunTakes(const session::Control& c) {
    using K = session::ControlKind;
    return c.kind != K::FullScreen && c.kind != K::Screenshot && c.kind != K::Quit &&
           c.kind != K::Help && c.kind != K::Parts;
}
// The controls the page has keys for: the run's, and those the page carries
// out itself: its two lists, and full screen (of the page's stage, where the
// browser allows it). A screenshot and quitting are left to the browser.
bool pageHasKeyFor(std::string_view control) {
    return control == "help" || control == "parts" || control == "fullscreen" ||
           pageRunTakes(*session::controlNamed(control));
}

// A control from the page, by the name every host shares ("pause", "next",
// "back5", "end", ...); false for another name.
EMSCRIPTEN_KEEPALIVE int webControl(const char* name) {
    const auto control = session::controlNamed(name);
    if (!control || !pageRunTakes(*control) || !page_host) return 0;
    page_host->control(*control);
    return 1;
}

// The names webControl takes, as JSON: ["pause", ...].
EMSCRIPTEN_KEEPALIVE const char* webControlNames() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    for (const session::NamedControl& c : session::namedControls()) {
        if (pageRunTakes(c.control))
            json += (json.empty() ? "[" : ",") + session::TraceWriter::quoted(c.name);
    }
    return (json += "]").c_str();
}

// The host keys of the page, from the one table: those of the controls
// webControl takes and of the page's own ("help", "parts", "fullscreen"), as JSON:
// [{"key":"left","ctrl":true,"shift":true,"alt":false,"control":"back5","repeats":true}, ...]
// (key names as --keys has them, and "pause").
EMSCRIPTEN_KEEPALIVE const char* webControlKeys() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    auto flag = [](bool on) { return on ? "true" : "false"; };
    for (const session::KeyBinding& b : session::keyBindings()) {
        if (!pageHasKeyFor(b.control)) continue;
        json += std::string(json.empty() ? "[" : ",") +
                "{\"key\":" + session::TraceWriter::quoted(b.key.key) +
                ",\"ctrl\":" + flag(b.key.ctrl) + ",\"shift\":" + flag(b.key.shift) +
                ",\"alt\":" + flag(b.key.alt) +
                ",\"control\":" + session::TraceWriter::quoted(b.control) +
                ",\"repeats\":" + flag(b.repeats) + "}";
    }
    return (json += "]").c_str();
}

// The list of the page's host keys, as the window's list gives them, as JSON:
// {"lines":[{"keys":"Pause or Ctrl+P","what":"pause or resume","control":"pause"}, ...],
// "note":"On the timeline ... Any other key ..."}.
EMSCRIPTEN_KEEPALIVE const char* webKeyHelp() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    json = "{\"lines\":[";
    for (const session::KeyHelpLine& line : session::keyHelp()) {
        if (!pageHasKeyFor(line.control)) continue;
        if (json.back() != '[') json += ',';
        json += "{\"keys\":" + session::TraceWriter::quoted(line.keys) + ",\"what\":" + session::TraceWriter::quoted(line.what) +
                ",\"control\":" + session::TraceWriter::quoted(line.control) + "}";
    }
    return (json += "],\"note\":" + session::TraceWriter::quoted(session::kKeysNote) + "}").c_str();
}

// The music's level from the page's slider, 0..100: heard at that level.
EMSCRIPTEN_KEEPALIVE void webSetVolume(int percent) {
    if (page_host) page_host->control({session::ControlKind::VolumeTo, double(percent)});
}
// The run's music: its level (0..100), muted or not.
EMSCRIPTEN_KEEPALIVE int webVolume() { return runner ? runner->volumePercent() : 100; }
EMSCRIPTEN_KEEPALIVE int webMuted() { return runner && runner->muted(); }

// Looping turned on or off during a run.
EMSCRIPTEN_KEEPALIVE void webSetLooping(int on) {
    if (runner) runner->setLooping(on != 0);
}

// A click on the seek bar: the run goes to `ms` of its course.
EMSCRIPTEN_KEEPALIVE void webSeek(double ms) {
    if (page_host && ms >= 0) page_host->control({session::ControlKind::SeekTo, ms});
}

// A drag on the seek bar: the run holds at `ms` of its course at each move,
// and goes on as before when it is let go.
EMSCRIPTEN_KEEPALIVE void webScrub(double ms) {
    if (page_host && ms >= 0) page_host->control({session::ControlKind::ScrubTo, ms});
}
EMSCRIPTEN_KEEPALIVE void webScrubEnd() {
    if (page_host) page_host->control({session::ControlKind::ScrubEnd});
}
// The moment whose preview stands for the screen, on a drag's way there; -1: none.
EMSCRIPTEN_KEEPALIVE double webPreviewMs() { return runner ? runner->previewMs().value_or(-1) : -1; }

// The course webMapCourse mapped, as JSON: {"end_ms":..., "ends":true|false
// (false: it waits for a key for ever, end_ms is where mapping gave up),
// "marks":[{"part":..., "name":..., "start_ms":...}, ...]}; "" when none.
EMSCRIPTEN_KEEPALIVE const char* webMappedCourse() {
    static std::string json;
    if (!mapped) return "";
    char number[40];
    std::snprintf(number, sizeof number, "%.3f", mapped->end_ms);
    json = std::string("{\"end_ms\":") + number + ",\"ends\":" + (mapped->ends ? "true" : "false") + ",\"marks\":[";
    for (const session::CourseMark& mark : mapped->marks) {
        std::snprintf(number, sizeof number, "%.3f", mark.start_ms);
        if (json.back() != '[') json += ',';
        json += "{\"part\":" + std::to_string(mark.part) + ",\"name\":" + session::TraceWriter::quoted(mark.name) +
                ",\"start_ms\":" + number + "}";
    }
    return (json += "]}").c_str();
}

// The previews webMapCourse took: webMappedPreviewCount() pictures of
// webPreviewWidth() x webPreviewHeight() RGBA pixels, one after another.
EMSCRIPTEN_KEEPALIVE const void* webMappedPreviews() { return mapped ? mapped->previews.pixels.data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int webMappedPreviewCount() { return mapped ? int(mapped->previews.count()) : 0; }
EMSCRIPTEN_KEEPALIVE int webPreviewWidth() { return session::CoursePreviews::kWidth; }
EMSCRIPTEN_KEEPALIVE int webPreviewHeight() { return session::CoursePreviews::kHeight; }

// The run's course, mapped in the worker, given to the run under way: its end,
// then each of its marks in order.
EMSCRIPTEN_KEEPALIVE void webCourseBegin(double end_ms, int ends) {
    if (!page_host) return;
    course = std::make_unique<session::Course>();
    course->end_ms = end_ms;
    course->ends = ends != 0;
    page_host->setCourse(course.get());
}
EMSCRIPTEN_KEEPALIVE void webCourseMark(int part, const char* name, double start_ms) {
    if (course) course->marks.push_back(session::CourseMark{part, name, start_ms});
}

// Whether the command line plays music: not on the NOSOUND path.
EMSCRIPTEN_KEEPALIVE int webMusicWanted(const char* command_tail) {
    return normaliseCommandTail(command_tail).find("NOSOUND") == std::string::npos;
}

// Machine time of the run, in milliseconds (the music's seek offset).
EMSCRIPTEN_KEEPALIVE double webShowTimeMs() { return machine().clock.nowMs(); }

// Where the viewer is on the course, in milliseconds: on the way to ?at or a
// seek, that moment (the bar and the clock show it).
EMSCRIPTEN_KEEPALIVE double webViewerMs() { return runner ? runner->viewerMs() : 0; }

// Whether the run has landed: it is not on its way to ?at or a seek.
EMSCRIPTEN_KEEPALIVE int webLanded() { return runner && runner->landed(); }

// The screen, rendered now (`frame_number` >= 0) or as last rendered (-1).
EMSCRIPTEN_KEEPALIVE const void* webFramePixels(double frame_number) {
    if (!page_host) return nullptr;
    if (frame_number >= 0) page_host->render(std::uint64_t(frame_number));
    return page_host->frame().pixels.data();
}
// The screen as last rendered, its rows stretched to `rows` (the canvas's
// height) at its own width; null before any.
EMSCRIPTEN_KEEPALIVE const void* webFrameRows(int rows) {
    static web::RowStretch stretch;
    if (!page_host || page_host->frame().pixels.empty()) return nullptr;
    return stretch.stretch(page_host->frame(), rows).data();
}
EMSCRIPTEN_KEEPALIVE int webFrameWidth() { return page_host ? page_host->frame().width : 0; }
EMSCRIPTEN_KEEPALIVE int webFrameHeight() { return page_host ? page_host->frame().height : 0; }
EMSCRIPTEN_KEEPALIVE unsigned webFrameSerial() { return page_host ? page_host->frameSerial() : 0; }
// The machine time of the frame, in milliseconds: the moment it shows (the
// page's tests measure the spacing of the moments presented by it).
EMSCRIPTEN_KEEPALIVE double webFrameMs() { return page_host ? page_host->frameMs() : 0; }

// The start screen's menu as JSON: [{"label":..., "cmd":..., "group":...}, ...],
// the whole show first and ungrouped, then the parts, the silent screen and the
// recipients' messages in groups.
EMSCRIPTEN_KEEPALIVE const char* webMenu() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    const auto entry = [](std::string_view group, std::string_view label, std::string_view cmd) {
        return ",{\"group\":\"" + std::string(group) + "\",\"label\":" + session::TraceWriter::quoted(label) +
               ",\"cmd\":" + session::TraceWriter::quoted(cmd) + "}";
    };
    json = "[{\"group\":\"\",\"label\":\"The whole show\",\"cmd\":\"\"}";
    for (const ShowPart& p : showParts()) {
        if (p.code) json += entry("Parts", std::string("Part ") + *p.code + ": " + std::string(p.description), std::string("WARP ") + *p.code);
    }
    json += entry("Screens", "NOSOUND: the silent screen", "NOSOUND");
    for (const Recipient& r : RecipientTable) json += entry("Messages", "For " + std::string(r.name), r.keys[0]);
    return (json += "]").c_str();
}

}  // extern "C"
