#pragma once
// The native program's side of a session in the window: real time, the
// machine's screen presented at 70 Hz with the timeline over it, keys, host
// keys and clicks from the window, F12 screenshots, the course mapped in the
// background.
#include "host/native_host.h"

namespace host {

class BackgroundCourse;
class SdlWindow;

class WindowHost : public NativeHost {
public:
    WindowHost(const session::Options& options, SdlWindow& window, BackgroundCourse& course, ShowMusic& music);

    bool realTime() const override { return true; }
    std::int64_t wallNs() override;
    std::int64_t turnPeriodNs() const override { return kPresentPeriodNs; }
    std::int64_t framePeriodNs() const override;
    session::Input turn(session::Picture picture, const session::Overlay& overlay) override;
    void idle(std::int64_t ns) override;
    const session::Course* course(bool wait) override;

    // After a sign-off: the text screen stays, its cursor blinking, until a
    // key or the window closes; true when it was closed (or a signal came).
    bool holdSignOffScreen();

private:
    static constexpr std::int64_t kPresentPeriodNs = 1'000'000'000 / 70;
    void screenshot();

    SdlWindow& window_;
    BackgroundCourse& course_;
    std::uint64_t presented_ = 0;
    std::int64_t title_second_ = -1;
    const session::Course* title_course_ = nullptr;
};

}  // namespace host
