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

#include "driver/part_table.h"
#include "driver/recipients.h"
#include "driver/show_driver.h"
#include "host/course/course.h"
#include "host/course/moment.h"
#include "host/key_names.h"
#include "host/printable.h"
#include "host/simulated_start.h"
#include "host/trace_writer.h"
#include "platform/cost_profile.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "web/browser.h"
#include "web/page_hook.h"

namespace {

using platform::machine;

constexpr const char* kTracePath = "/trace.jsonl";
constexpr const char* kAssetDir = "/assets";
// A run that has not ended this far into its course waits for a key.
constexpr double kLongestCourseMs = 600e3;
// Mapping the course hands the browser its turn at least this often.
constexpr double kMaxMappingRunMs = 8;

std::unique_ptr<host::TraceWriter> trace;
std::unique_ptr<web::PageHook> hook;
std::unique_ptr<host::Course> course;  // of the current run, once the page gives it
std::string last_event;
std::string message;

// The course mapped last by webMapCourse, in the page's mapping worker.
std::optional<host::Course> mapped;
bool abandon_mapping = false;

void prepareMachine(bool simulated, double start_of_day_s) {
    auto& m = machine();
    m.reset(simulated ? platform::ClockKind::Simulated : platform::ClockKind::RealTime,
            *platform::findCostProfile("default"));
    m.timeOfDay.setStart(simulated ? host::kSimulatedStartOfDay : start_of_day_s);
    m.dos.setSearchPath({kAssetDir});
    m.dos.setWorkingDirectory("/");
    resetShowState();
}

std::optional<std::int64_t> untilPs(const char* until) {
    if (!until) return -1;
    return host::parseSecondsPs(until);
}

}  // namespace

extern "C" {

// Runs the show for the raw command tail, again at its end while `loop`. `at` and `until` are the ?at and
// ?until texts, read as --at and --until read them (null: none). `keys` is a
// --keys schedule.
// `start_of_day_s`: the local time for the real-time clock. Returns the last
// trace event, or "" with webMessage() set when the settings are malformed.
EMSCRIPTEN_KEEPALIVE const char* webRun(const char* command_tail, int headless, int loop, const char* at,
                                        const char* until, const char* keys, double start_of_day_s) {
    web::RunSettings settings;
    settings.headless = headless != 0;
    settings.loop = loop != 0;
    if (at) {
        settings.at_ps = host::parseMomentPs(at);
        if (!settings.at_ps) {
            message = "at: expected seconds or m:ss, got '" + host::printable(at) + "'";
            return "";
        }
    }
    if (until) {
        const auto until_ps = untilPs(until);
        if (!until_ps) {
            message = "until: expected seconds, got '" + host::printable(until) + "'";
            return "";
        }
        settings.until_ps = *until_ps;
        if (settings.at_ps && *settings.at_ps >= *until_ps) {
            message = "at must come before until";
            return "";
        }
    }
    std::string error;
    auto schedule = host::parseKeySchedule(keys, error);
    if (!schedule) {
        message = "keys: " + error;
        return "";
    }
    settings.keys = std::move(*schedule);

    const std::optional<std::int64_t> at_ps = settings.at_ps;
    auto& m = machine();
    auto prepare = [&](bool simulated) { prepareMachine(simulated, start_of_day_s); };
    const std::string tail = command_tail;

    hook.reset();
    // The part skips need the course, which the page gives the run when it is
    // mapped (webCourseBegin); until then the run has no parts to go to.
    course.reset();
    trace = std::make_unique<host::TraceWriter>();
    if (!trace->open(kTracePath)) {
        message = "cannot write the trace";
        return "";
    }
    hook = std::make_unique<web::PageHook>(std::move(settings), *trace, nullptr);
    m.clock.setHook(hook.get());
    m.setObserver(hook.get());
    const char* last = hook->run(prepare, [&] { showStart(tail); });
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
    trace.reset();  // closes the file
    if (!last) {
        message = "at " + host::formatMoment(double(*at_ps) / 1e9) + ": the run ends at " + host::formatMoment(m.clock.nowMs());
        return "";
    }
    last_event = last;
    return last_event.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* webMessage() { return message.c_str(); }

// Maps the course of a command tail and ?until: a quiet pass on the simulated
// clock, giving the browser its turn as the show runs (in the page's mapping
// worker, so that a newer command line can replace it). Returns false when
// abandoned (webAbandonMapping) or for a malformed ?until.
EMSCRIPTEN_KEEPALIVE int webMapCourse(const char* command_tail, const char* until) {
    const auto until_ps = untilPs(until);
    if (!until_ps) return 0;
    mapped.reset();
    abandon_mapping = false;
    double next_turn_ms = 0;
    const double limit_ms = *until_ps >= 0 ? double(*until_ps) / 1e9 : kLongestCourseMs;
    const std::string tail = command_tail;
    host::Course course_mapped = host::mapCourse(
        [&] { prepareMachine(true, host::kSimulatedStartOfDay), showStart(tail); }, limit_ms, [&] {
            if (web::browserNowMs() < next_turn_ms) return;
            web::yieldToBrowser(0);
            if (abandon_mapping) throw platform::HostStop{platform::HostStop::Reason::UserQuit};
            next_turn_ms = web::browserNowMs() + kMaxMappingRunMs;
        });
    if (abandon_mapping) return 0;
    mapped = std::move(course_mapped);
    return 1;
}

// A newer command line to map: the mapping under way stops at its next turn.
EMSCRIPTEN_KEEPALIVE void webAbandonMapping() { abandon_mapping = true; }

// A key pressed on the page, by its --keys name; false for a name the show has no key for.
EMSCRIPTEN_KEEPALIVE int webPressKey(const char* name) {
    const auto key = host::keyFromName(name);
    if (!key || !hook) return 0;
    hook->press(*key);
    return 1;
}

// A timeline control from the page: "pause" (and resume), "next" and "this"
// part, "restart"; false for another name.
EMSCRIPTEN_KEEPALIVE int webControl(const char* name) {
    static constexpr std::pair<std::string_view, host::HostControl> kControls[] = {
        {"pause", host::HostControl::Pause},
        {"next", host::HostControl::NextPart},
        {"this", host::HostControl::ThisPart},
        {"restart", host::HostControl::Restart},
    };
    if (!hook) return 0;
    for (const auto& [control_name, control] : kControls) {
        if (control_name != name) continue;
        hook->control(control);
        return 1;
    }
    return 0;
}

// Looping turned on or off during a run.
EMSCRIPTEN_KEEPALIVE void webSetLooping(int on) {
    if (hook) hook->setLooping(on != 0);
}

// A click on the seek bar: the run goes to `ms` of its course.
EMSCRIPTEN_KEEPALIVE void webSeek(double ms) {
    if (hook && ms >= 0) hook->seek(ms);
}

// The course webMapCourse mapped, as JSON: {"end_ms":..., "ends":true|false,
// "marks":[{"part":..., "name":..., "start_ms":...}, ...]}; "" when none.
EMSCRIPTEN_KEEPALIVE const char* webMappedCourse() {
    static std::string json;
    if (!mapped) return "";
    char number[40];
    std::snprintf(number, sizeof number, "%.3f", mapped->end_ms);
    json = std::string("{\"end_ms\":") + number + ",\"ends\":" + (mapped->ends ? "true" : "false") + ",\"marks\":[";
    for (const host::CourseMark& mark : mapped->marks) {
        std::snprintf(number, sizeof number, "%.3f", mark.start_ms);
        if (json.back() != '[') json += ',';
        json += "{\"part\":" + std::to_string(mark.part) + ",\"name\":" + host::TraceWriter::quoted(mark.name) +
                ",\"start_ms\":" + number + "}";
    }
    return (json += "]}").c_str();
}

// The run's course, mapped in the worker, given to the run under way: its end,
// then each of its marks in order.
EMSCRIPTEN_KEEPALIVE void webCourseBegin(double end_ms, int ends) {
    if (!hook) return;
    course = std::make_unique<host::Course>();
    course->end_ms = end_ms;
    course->ends = ends != 0;
    hook->setCourse(course.get());
}
EMSCRIPTEN_KEEPALIVE void webCourseMark(int part, const char* name, double start_ms) {
    if (course) course->marks.push_back(host::CourseMark{part, name, start_ms});
}

// Whether the command line plays music: not on the NOSOUND path.
EMSCRIPTEN_KEEPALIVE int webMusicWanted(const char* command_tail) {
    return normaliseCommandTail(command_tail).find("NOSOUND") == std::string::npos;
}

// Machine time of the run, in milliseconds (the music's seek offset).
EMSCRIPTEN_KEEPALIVE double webShowTimeMs() { return machine().clock.nowMs(); }

// Whether the run has landed: it is not on its way to ?at or a seek.
EMSCRIPTEN_KEEPALIVE int webLanded() { return hook && hook->landed(); }

// The screen, rendered now (`frame_number` >= 0) or as last rendered (-1).
EMSCRIPTEN_KEEPALIVE const void* webFramePixels(double frame_number) {
    if (!hook) return nullptr;
    if (frame_number >= 0) hook->render(std::uint64_t(frame_number));
    return hook->frame().pixels.data();
}
EMSCRIPTEN_KEEPALIVE int webFrameWidth() { return hook ? hook->frame().width : 0; }
EMSCRIPTEN_KEEPALIVE int webFrameHeight() { return hook ? hook->frame().height : 0; }
EMSCRIPTEN_KEEPALIVE unsigned webFrameSerial() { return hook ? hook->frameSerial() : 0; }
// The machine time of the frame, in milliseconds: the moment it shows (the
// page's tests measure the spacing of the moments presented by it).
EMSCRIPTEN_KEEPALIVE double webFrameMs() { return hook ? hook->frameMs() : 0; }

// The start screen's menu as JSON: [{"label":..., "cmd":..., "group":...}, ...],
// the whole show first and ungrouped, then the parts, the silent screen and the
// recipients' messages in groups.
EMSCRIPTEN_KEEPALIVE const char* webMenu() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    const auto entry = [](std::string_view group, std::string_view label, std::string_view cmd) {
        return ",{\"group\":\"" + std::string(group) + "\",\"label\":" + host::TraceWriter::quoted(label) +
               ",\"cmd\":" + host::TraceWriter::quoted(cmd) + "}";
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
