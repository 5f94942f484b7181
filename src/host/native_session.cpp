#include "host/native_session.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/audio/show_music.h"
#include "host/background_course.h"
#include "host/native_host.h"
#include "host/record/recorder.h"
#include "host/resume_command.h"
#include "host/sdl_window.h"
#include "host/stop_signals.h"
#include "session/trace_writer.h"
#include "host/window_host.h"
#include "platform/machine.h"
#include "session/session_runner.h"
#include "stage/show_exit.h"

namespace host {
namespace {

std::filesystem::path installedAssetDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().parent_path() / "share" / "demo";
}

}  // namespace

int runSession(const session::Options& options, const std::string& program,
               const std::vector<std::string>& args) {
    if (options.record) {
        if (auto problem = Recorder::check(options)) {
            std::fprintf(stderr, "demo: %s\n", problem->c_str());
            return 2;
        }
    }
    const StopSignals stop_signals;
    const bool simulated = options.headless || options.record || options.frames;
    session::MachineSetup setup;
    setup.profile = *platform::findCostProfile(options.machine);
    if (options.assets) setup.search_path.push_back(*options.assets);
    if (!options.assets_only) setup.search_path.push_back(installedAssetDir(program.c_str()));
    setup.working_directory = std::filesystem::current_path();

    std::unique_ptr<BackgroundCourse> course;
    std::unique_ptr<SdlWindow> window;
    if (!simulated) {
        // Mapped before the window and the audio device start their threads.
        course = std::make_unique<BackgroundCourse>([&](bool previews) {
            return session::mapCourseOf(setup, options.command_tail, session::untilMs(options), {},
                                        previews);
        });
        window = std::make_unique<SdlWindow>();
        std::string error;
        if (!window->open(options, error)) {
            std::fprintf(stderr, "demo: %s\n", error.c_str());
            return 2;
        }
    }

    std::unique_ptr<ShowMusic> music;
    try {
        music = std::make_unique<ShowMusic>(options, setup.search_path, !simulated);
    } catch (const MusicError& e) {
        std::fprintf(stderr, "demo: %s\n", e.what());
        return 2;
    }

    std::unique_ptr<Recorder> recorder;
    if (options.record) {
        // The course is mapped first, on this thread: on the simulated clock it
        // takes a fraction of a second, next to a recording of minutes.
        recorder = std::make_unique<Recorder>(
            options, setup.search_path,
            session::mapCourseOf(setup, options.command_tail, Recorder::lengthLimitMs(options)));
    }
    session::TraceWriter trace;
    if (options.trace && !trace.open(*options.trace)) {
        std::fprintf(stderr, "demo: cannot write trace %s\n", options.trace->c_str());
        return 2;
    }
    std::unique_ptr<NativeHost> host;
    WindowHost* window_host = nullptr;
    if (window) host.reset(window_host = new WindowHost(options, *window, *course, *music));
    else host = std::make_unique<NativeHost>(options, recorder.get(), *music);
    if (!host->ready()) return 2;
    if (recorder) {
        std::string error;
        if (!recorder->start(error)) {
            std::fprintf(stderr, "demo: %s\n", error.c_str());
            return 1;
        }
    }

    session::SessionRunner runner(options, *host, trace);
    const session::Outcome outcome = runner.run(setup, options.command_tail);
    if (outcome == session::Outcome::NeverLanded) {
        std::fprintf(stderr, "demo: %s\n", runner.message().c_str());
        return 2;
    }
    bool interrupted = runner.interruption().has_value();
    if (outcome == session::Outcome::SignOff) {
        std::printf("%.*s\n%.*s\n", int(kSignOffLine.size()), kSignOffLine.data(),
                    int(kSignOffMotto.size()), kSignOffMotto.data());
        std::fflush(stdout);
        if (window_host && window_host->holdSignOffScreen()) interrupted = true;
    }
    // An interrupted run closes its window at once and ends within a second.
    if (interrupted) window.reset();
    if (window_host && runner.interruption() && runner.viewerMs() >= 1000) {
        // Closed part way: how to go on from here another time.
        std::printf("demo: to go on from here: %s\n",
                    resumeCommand(program, args, runner.viewerMs()).c_str());
        std::fflush(stdout);
    }
    if (!music->finish(platform::machine().clock.nowNs(), interrupted)) return 1;
    if (recorder && !recorder->finish()) return 1;
    if (interrupted && StopSignals::pending() == SIGINT) return 130;
    return host->exitCode();
}

}  // namespace host
