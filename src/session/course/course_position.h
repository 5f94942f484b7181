#pragma once
// Where a run is on its course and where it goes next. Every start of the show
// runs up to its landing moment on the simulated clock, showing and playing
// nothing; a seek or --loop starts the show again with a new landing moment.
// Knows no window and no sound, so that every host can share it.
#include <cstdint>
#include <optional>
#include <utility>

namespace session {

// Before --loop starts the show again, its sign-off screen stays this long.
constexpr std::int64_t kSignOffBeforeLoopPs = 5000LL * 1'000'000'000;

class CoursePosition {
public:
    // `at_ps`: --at, where the first start lands.
    explicit CoursePosition(std::optional<std::int64_t> at_ps);

    // The show starts (again): it runs up to the landing moment.
    void restart() { landed_ = false; }
    bool runningUp() const { return !landed_; }
    std::int64_t landingPs() const { return landing_ps_; }
    double landingMs() const;
    // True at the first sync point at or after the landing moment; the start
    // has landed from then on.
    bool arrives(std::int64_t now_ps) {
        if (landed_ || now_ps < landing_ps_) return false;
        landed_ = true;
        return true;
    }

    // The next start goes to `ms`, leaving from machine time `now_ns`.
    void seek(double ms, std::int64_t now_ns);
    // On the way to a moment, the start goes to `ms` instead; it still left
    // from where the seek under way left.
    void retarget(double ms);
    // The run ended at `end_ns`: the next start is a new pass from the beginning.
    void loop(std::int64_t end_ns);
    // Whether the landing is a seek's (--at, a key, a click) rather than a loop's; asked once per landing.
    bool takeSeek() { return std::exchange(seeking_, false); }
    // Where the last seek or pass left from, for the music to jump.
    std::int64_t departedNs() const { return departed_ns_; }
    // Machine time over all passes so far, for --until.
    std::int64_t elapsedPs(std::int64_t now_ps) const { return earlier_passes_ns_ * 1000 + now_ps; }
    bool loopedBefore() const { return earlier_passes_ns_ > 0; }

private:
    bool landed_ = false;
    bool seeking_;
    std::int64_t landing_ps_ = 0;
    std::int64_t departed_ns_ = 0;
    std::int64_t earlier_passes_ns_ = 0;
};

}  // namespace session
