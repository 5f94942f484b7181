#include "host/session.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "driver/show_driver.h"
#include "host/audio/show_music.h"
#include "host/background_course.h"
#include "host/course/course.h"
#include "host/frame_renderer.h"
#include "host/png_writer.h"
#include "host/record/recorder.h"
#include "host/sdl_window.h"
#include "host/show_hook.h"
#include "host/simulated_start.h"
#include "host/stop_signals.h"
#include "host/trace_writer.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "stage/show_exit.h"

namespace host {
namespace {

std::filesystem::path installedAssetDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().parent_path() / "share" / "demo";
}

double localSecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

}  // namespace

int runSession(const Options& options, const char* argv0) {
    if (options.record) {
        if (auto problem = Recorder::check(options)) {
            std::fprintf(stderr, "demo: %s\n", problem->c_str());
            return 2;
        }
    }
    const StopSignals stop_signals;
    auto& m = platform::machine();
    const bool simulated = options.headless || options.record || options.frames;
    std::vector<std::filesystem::path> search;
    if (options.assets) search.push_back(*options.assets);
    if (!options.assets_only) search.push_back(installedAssetDir(argv0));
    const platform::CostProfile profile = *platform::findCostProfile(options.machine);
    // A start of the show on the simulated clock (the course), or in real time.
    auto prepareMachine = [&](bool simulated_start) {
        m.reset(simulated_start ? platform::ClockKind::Simulated : platform::ClockKind::RealTime, profile);
        m.timeOfDay.setStart(simulated_start ? kSimulatedStartOfDay : localSecondsSinceMidnight());
        m.dos.setSearchPath(search);
        m.dos.setWorkingDirectory(std::filesystem::current_path());
        resetShowState();
    };
    auto startShow = [&] { showStart(options.command_tail); };

    constexpr double kLongestCourseMs = 3600e3;
    auto mapRun = [&](double limit_ms) {
        return mapCourse([&] { prepareMachine(true), startShow(); }, limit_ms);
    };
    std::unique_ptr<BackgroundCourse> course;
    std::unique_ptr<SdlWindow> window;
    if (!simulated) {
        // Mapped before the window and the audio device start their threads.
        course = std::make_unique<BackgroundCourse>(
            [&] { return mapRun(options.until_ps ? double(*options.until_ps) / 1e9 : kLongestCourseMs); });
        window = std::make_unique<SdlWindow>();
        std::string error;
        if (!window->open(options, error)) {
            std::fprintf(stderr, "demo: %s\n", error.c_str());
            return 2;
        }
    }

    std::unique_ptr<ShowMusic> music;
    try {
        music = std::make_unique<ShowMusic>(options, search, !simulated);
    } catch (const MusicError& e) {
        std::fprintf(stderr, "demo: %s\n", e.what());
        return 2;
    }

    std::unique_ptr<Recorder> recorder;
    if (options.record) {
        // The course is mapped first, on this thread: on the simulated clock it
        // takes a fraction of a second, next to a recording of minutes.
        recorder = std::make_unique<Recorder>(
            options, search, mapRun(Recorder::lengthLimitMs(options).value_or(kLongestCourseMs)));
    }
    ShowHook hook(options, window.get(), recorder.get(), *music, course.get());
    if (!hook.ready()) return 2;
    if (recorder) {
        std::string error;
        if (!recorder->start(error)) {
            std::fprintf(stderr, "demo: %s\n", error.c_str());
            return 1;
        }
    }
    m.clock.setHook(&hook);
    m.setObserver(&hook);

    // The way up to a moment runs on the simulated clock, as the course does.
    const ShowOutcome outcome = hook.run([&] { prepareMachine(simulated || hook.runningUp()); }, startShow);

    m.clock.setHook(nullptr);
    m.setObserver(nullptr);
    if (outcome == ShowOutcome::SignOff) {
        std::printf("%.*s\n%.*s\n", int(kSignOffLine.size()), kSignOffLine.data(),
                    int(kSignOffMotto.size()), kSignOffMotto.data());
        std::fflush(stdout);
        if (window) hook.holdSignOffScreen();
    }
    // An interrupted run closes its window at once and ends within a second.
    if (hook.interrupted()) window.reset();
    if (!music->finish(m.clock.nowNs(), hook.interrupted())) return 1;
    if (recorder && !recorder->finish()) return 1;
    return hook.exitCode();
}

}  // namespace host
