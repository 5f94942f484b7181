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
#include "host/course/course.h"
#include "host/key_names.h"
#include "host/options.h"
#include "host/trace_writer.h"
#include "platform/cost_profile.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "session/machine_setup.h"
#include "session/session_runner.h"
#include "web/browser.h"
#include "web/page_host.h"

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

std::unique_ptr<host::TraceWriter> trace;
std::unique_ptr<web::PageHost> page_host;
std::unique_ptr<session::SessionRunner> runner;
std::unique_ptr<host::Course> course;  // of the current run; none on the simulated clock
std::string last_event;
std::string message;

// The course mapped ahead of a run, while the start screen waits, for one
// command tail and ?until; a run of the same takes it.
struct MappedCourse {
    std::string tail;
    std::optional<std::int64_t> until_ps;
    std::optional<host::Course> course;
};
MappedCourse ahead;
bool abandon_mapping = false;

// The page's address as the native program's options: one model, one check.
std::variant<host::Options, host::OptionError> pageOptions(const char* command_tail, bool headless, bool loop,
                                                           const char* at, const char* until, const char* keys) {
    std::vector<std::string> args;
    if (headless) args.push_back("--headless");
    if (loop) args.push_back("--loop");
    if (at) args.insert(args.end(), {"--at", at});
    if (until) args.insert(args.end(), {"--until", until});
    if (keys && *keys) args.insert(args.end(), {"--keys", keys});
    args.insert(args.end(), {"--", command_tail});
    return host::parseOptions(args);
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
// read as the native options read them (null: none). Returns the last trace
// event, or "" with webMessage() set when the settings are malformed or the
// run ends before ?at.
EMSCRIPTEN_KEEPALIVE const char* webRun(const char* command_tail, int headless, int loop, const char* at,
                                        const char* until, const char* keys) {
    auto parsed = pageOptions(command_tail, headless != 0, loop != 0, at, until, keys);
    if (const auto* error = std::get_if<host::OptionError>(&parsed)) {
        message = error->message;
        return "";
    }
    const host::Options options = std::get<host::Options>(std::move(parsed));

    runner.reset();
    page_host.reset();
    course.reset();
    // The seek bar and the part skips need the course mapped ahead (webMapCourse);
    // without it the run plays at once, with the time but no parts to go to.
    if (!options.headless && ahead.course && ahead.tail == options.command_tail && ahead.until_ps == options.until_ps) {
        course = std::make_unique<host::Course>(*ahead.course);
    }
    trace = std::make_unique<host::TraceWriter>();
    if (!trace->open(kTracePath)) {
        message = "cannot write the trace";
        return "";
    }
    page_host = std::make_unique<web::PageHost>(options.headless, course.get());
    runner = std::make_unique<session::SessionRunner>(options, *page_host, *trace);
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

// Maps the course of a command tail and ?until ahead of its run: a quiet pass
// on the simulated clock, the browser getting its turn as the show runs.
// Returns false when abandoned (webAbandonMapping) or for a malformed ?until.
EMSCRIPTEN_KEEPALIVE int webMapCourse(const char* command_tail, const char* until) {
    auto parsed = pageOptions(command_tail, false, false, nullptr, until, nullptr);
    const auto* options = std::get_if<host::Options>(&parsed);
    if (!options) return 0;
    ahead = MappedCourse{options->command_tail, options->until_ps, std::nullopt};
    abandon_mapping = false;
    double next_turn_ms = 0;
    host::Course mapped = session::mapCourseOf(pageSetup(), ahead.tail, host::untilMs(*options), [&] {
            if (web::browserNowMs() < next_turn_ms) return;
            web::yieldToBrowser(0);
            if (abandon_mapping) throw platform::HostStop{platform::HostStop::Reason::UserQuit};
            next_turn_ms = web::browserNowMs() + kMaxMappingRunMs;
        });
    if (abandon_mapping) return 0;
    ahead.course = std::move(mapped);
    return 1;
}

// Play came before the course was mapped: the mapping stops at its next turn.
EMSCRIPTEN_KEEPALIVE void webAbandonMapping() { abandon_mapping = true; }

// A key pressed on the page, by its --keys name; false for a name the show has no key for.
EMSCRIPTEN_KEEPALIVE int webPressKey(const char* name) {
    const auto key = host::keyFromName(name);
    if (!key || !page_host) return 0;
    page_host->press(*key);
    return 1;
}

// A control from the page, by the name every host shares ("pause", "next",
// "this", "restart", "loop"); false for another name.
EMSCRIPTEN_KEEPALIVE int webControl(const char* name) {
    const auto control = session::controlNamed(name);
    if (!control || !page_host) return 0;
    page_host->control(*control);
    return 1;
}

// The names webControl takes, as JSON: ["pause", ...].
EMSCRIPTEN_KEEPALIVE const char* webControlNames() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    for (const session::NamedControl& c : session::namedControls()) {
        json += (json.empty() ? "[" : ",") + host::TraceWriter::quoted(c.name);
    }
    return (json += "]").c_str();
}

// Looping turned on or off during a run.
EMSCRIPTEN_KEEPALIVE void webSetLooping(int on) {
    if (runner) runner->setLooping(on != 0);
}

// A click on the seek bar: the run goes to `ms` of its course.
EMSCRIPTEN_KEEPALIVE void webSeek(double ms) {
    if (page_host && ms >= 0) page_host->control({session::ControlKind::SeekTo, ms});
}

// The run's course as JSON, once mapped: {"end_ms":..., "ends":true|false (false:
// it waits for a key for ever, end_ms is where mapping gave up), "marks":[{"part":...,
// "name":..., "start_ms":...}, ...]}; "" before, or on the simulated clock.
EMSCRIPTEN_KEEPALIVE const char* webCourse() {
    static std::string json;
    if (!course) return "";
    char number[40];
    std::snprintf(number, sizeof number, "%.3f", course->end_ms);
    json = std::string("{\"end_ms\":") + number + ",\"ends\":" + (course->ends ? "true" : "false") + ",\"marks\":[";
    for (const host::CourseMark& mark : course->marks) {
        std::snprintf(number, sizeof number, "%.3f", mark.start_ms);
        if (json.back() != '[') json += ',';
        json += "{\"part\":" + std::to_string(mark.part) + ",\"name\":" + host::TraceWriter::quoted(mark.name) +
                ",\"start_ms\":" + number + "}";
    }
    return (json += "]}").c_str();
}

// Whether the command line plays music: not on the NOSOUND path.
EMSCRIPTEN_KEEPALIVE int webMusicWanted(const char* command_tail) {
    return normaliseCommandTail(command_tail).find("NOSOUND") == std::string::npos;
}

// Machine time of the run, in milliseconds (the music's seek offset).
EMSCRIPTEN_KEEPALIVE double webShowTimeMs() { return machine().clock.nowMs(); }

// The screen, rendered now (`frame_number` >= 0) or as last rendered (-1).
EMSCRIPTEN_KEEPALIVE const void* webFramePixels(double frame_number) {
    if (!page_host) return nullptr;
    if (frame_number >= 0) page_host->render(std::uint64_t(frame_number));
    return page_host->frame().pixels.data();
}
EMSCRIPTEN_KEEPALIVE int webFrameWidth() { return page_host ? page_host->frame().width : 0; }
EMSCRIPTEN_KEEPALIVE int webFrameHeight() { return page_host ? page_host->frame().height : 0; }
EMSCRIPTEN_KEEPALIVE unsigned webFrameSerial() { return page_host ? page_host->frameSerial() : 0; }

// The start screen's menu as JSON: [{"label":..., "cmd":...}, ...].
EMSCRIPTEN_KEEPALIVE const char* webMenu() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    json = "[{\"label\":\"The whole show\",\"cmd\":\"\"}";
    for (const ShowPart& p : showParts()) {
        if (!p.code) continue;
        const std::string label = std::string("Part ") + *p.code + ": " + std::string(p.description);
        json += ",{\"label\":" + host::TraceWriter::quoted(label) + ",\"cmd\":\"WARP " + *p.code + "\"}";
    }
    json += ",{\"label\":\"NOSOUND: the silent screen\",\"cmd\":\"NOSOUND\"}";
    for (const Recipient& r : RecipientTable) {
        json += ",{\"label\":" + host::TraceWriter::quoted("For " + std::string(r.name)) +
                ",\"cmd\":" + host::TraceWriter::quoted(r.keys[0]) + "}";
    }
    return (json += "]").c_str();
}

}  // extern "C"
