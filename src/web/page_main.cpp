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
std::unique_ptr<host::Course> course;  // of the current run; none on the simulated clock
std::string last_event;
std::string message;

// The course mapped ahead of a run, while the start screen waits, for one
// command tail and ?until; a run of the same takes it.
struct MappedCourse {
    std::string tail;
    std::int64_t until_ps = -1;
    std::optional<host::Course> course;
};
MappedCourse ahead;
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
    course.reset();
    // The seek bar and the part skips need the course mapped ahead (webMapCourse);
    // without it the run plays at once, with the time but no parts to go to.
    if (!settings.headless && ahead.course && ahead.tail == tail && ahead.until_ps == settings.until_ps) {
        course = std::make_unique<host::Course>(*ahead.course);
    }
    trace = std::make_unique<host::TraceWriter>();
    if (!trace->open(kTracePath)) {
        message = "cannot write the trace";
        return "";
    }
    hook = std::make_unique<web::PageHook>(std::move(settings), *trace, course.get());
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

// Maps the course of a command tail and ?until ahead of its run: a quiet pass
// on the simulated clock, the browser getting its turn as the show runs.
// Returns false when abandoned (webAbandonMapping) or for a malformed ?until.
EMSCRIPTEN_KEEPALIVE int webMapCourse(const char* command_tail, const char* until) {
    const auto until_ps = untilPs(until);
    if (!until_ps) return 0;
    ahead = MappedCourse{command_tail, *until_ps, std::nullopt};
    abandon_mapping = false;
    double next_turn_ms = 0;
    const double limit_ms = *until_ps >= 0 ? double(*until_ps) / 1e9 : kLongestCourseMs;
    host::Course mapped = host::mapCourse(
        [&] { prepareMachine(true, host::kSimulatedStartOfDay), showStart(ahead.tail); }, limit_ms, [&] {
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

// The run's course as JSON, once mapped: {"end_ms":..., "marks":[{"part":...,
// "name":..., "start_ms":...}, ...]}; "" before, or on the simulated clock.
EMSCRIPTEN_KEEPALIVE const char* webCourse() {
    static std::string json;
    if (!course) return "";
    char number[40];
    std::snprintf(number, sizeof number, "%.3f", course->end_ms);
    json = std::string("{\"end_ms\":") + number + ",\"marks\":[";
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
    if (!hook) return nullptr;
    if (frame_number >= 0) hook->render(std::uint64_t(frame_number));
    return hook->frame().pixels.data();
}
EMSCRIPTEN_KEEPALIVE int webFrameWidth() { return hook ? hook->frame().width : 0; }
EMSCRIPTEN_KEEPALIVE int webFrameHeight() { return hook ? hook->frame().height : 0; }
EMSCRIPTEN_KEEPALIVE unsigned webFrameSerial() { return hook ? hook->frameSerial() : 0; }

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
