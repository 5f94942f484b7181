// demo_frame_times: runs a path of the show in-process on the simulated clock,
// with no output, and reports per part how much host time its frames take.
//   demo_frame_times [--machine PROFILE] [SHOW WORDS...]     (default: the full show)
// Two kinds of frame: a show frame runs from one read of countdown channel 1 to
// the next (a timed part reads it once a frame to place everything in time);
// a display frame is 1/70 s of machine time, what the window shows at 70 Hz.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/show_driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "session/machine_setup.h"
#include "stage/countdown_timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Durations in bins 1 % wide from 0.1 us on: recording one never allocates,
// so the measurement does not disturb what it measures.
class Durations {
  public:
    Durations() : bins_(kBins, 0) {}
    void add(double us) {
        const double bin = us <= kFirstUs ? 0 : std::log(us / kFirstUs) / std::log(kStep);
        ++bins_[std::min<std::size_t>(kBins - 1, std::size_t(bin))];
        ++count_;
        largest_ = std::max(largest_, us);
    }
    std::uint64_t count() const { return count_; }
    double largest() const { return largest_; }
    // The upper edge of the bin holding the p-quantile.
    double quantile(double p) const {
        const auto wanted = std::uint64_t(p * double(count_));
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < kBins; ++i) {
            seen += bins_[i];
            if (seen > wanted) return std::min(largest_, kFirstUs * std::pow(kStep, double(i + 1)));
        }
        return largest_;
    }

  private:
    static constexpr double kFirstUs = 0.1, kStep = 1.01;
    static constexpr std::size_t kBins = 2000;  // up to about 40 s
    std::vector<std::uint64_t> bins_;
    std::uint64_t count_ = 0;
    double largest_ = 0;
};

struct PartFrames {
    std::string name;
    std::int64_t first_ms = 0, last_ms = 0;
    Clock::time_point host_start{}, host_end{};
    Durations show;     // host time of each show frame
    Durations display;  // host time of each 1/70 s of machine time
    double worst_frame_at_ms = 0;    // machine time at the end of the costliest show frame
    double worst_display_at_ms = 0;  // and of the costliest display frame
};

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

class FrameMeter : public platform::SyncHook, public platform::Observer {
  public:
    void onSync() override {
        const std::uint64_t reads = CountdownTimer::readCount(1);
        const std::int64_t now_ps = platform::machine().clock.nowPs();
        if (reads == reads_ && now_ps < next_display_ps_) return;
        const Clock::time_point now = Clock::now();
        if (reads != reads_) {
            reads_ = reads;
            if (timed_) {
                PartFrames& part = current();
                const double us = microseconds(now - last_read_);
                if (us > part.show.largest()) part.worst_frame_at_ms = double(now_ps) / platform::MachineClock::kPsPerMs;
                part.show.add(us);
            }
            last_read_ = now;
            timed_ = !parts_.empty();
        }
        if (now_ps >= next_display_ps_) {
            if (!parts_.empty()) {
                PartFrames& part = current();
                const double us = microseconds(now - last_display_);
                if (us > part.display.largest()) part.worst_display_at_ms = double(now_ps) / platform::MachineClock::kPsPerMs;
                part.display.add(us);
            }
            last_display_ = now;
            while (next_display_ps_ <= now_ps) next_display_ps_ += kDisplayPeriodPs;
        }
    }
    void onSectionStart(const platform::Section& s) override {
        PartFrames part;
        part.name = s.number >= 0 ? "part " + std::to_string(s.number) : std::string(s.id);
        part.first_ms = std::int64_t(platform::machine().clock.nowMs());
        part.host_start = Clock::now();
        parts_.push_back(std::move(part));
        timed_ = false;  // setting up a part is not one of its frames
        last_display_ = Clock::now();
    }
    void onSectionEnd(const platform::Section&) override {
        current().last_ms = std::int64_t(platform::machine().clock.nowMs());
        current().host_end = Clock::now();
    }

    const std::vector<PartFrames>& parts() const { return parts_; }

  private:
    static constexpr std::int64_t kDisplayPeriodPs = platform::MachineClock::kPsPerMs * 1000 / 70;
    PartFrames& current() { return parts_.back(); }

    std::vector<PartFrames> parts_;
    std::uint64_t reads_ = 0;
    bool timed_ = false;
    Clock::time_point last_read_{}, last_display_{};
    std::int64_t next_display_ps_ = kDisplayPeriodPs;
};

}  // namespace

int main(int argc, char** argv) {
    std::string profile = "default", words;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--machine") == 0 && i + 1 < argc) {
            profile = argv[++i];
            continue;
        }
        if (!words.empty()) words += ' ';
        words += argv[i];
    }
    const auto cost = platform::findCostProfile(profile);
    if (!cost) {
        std::fprintf(stderr, "demo_frame_times: no profile %s\n", profile.c_str());
        return 2;
    }
    auto& m = platform::machine();
    session::prepareMachine({*cost, {DEMO_ASSET_DIR}, std::filesystem::temp_directory_path()});
    FrameMeter meter;
    m.clock.setHook(&meter);
    m.setObserver(&meter);

    const Clock::time_point start = Clock::now();
    try {
        showStart(words);
    } catch (const platform::EndOfShow&) {
    }
    const double host_s = microseconds(Clock::now() - start) / 1e6;
    m.clock.setHook(nullptr);
    m.setObserver(nullptr);

    std::printf("%-9s %9s %8s %8s %12s %12s %11s %10s %14s %11s\n", "part", "show_s", "host_ms", "frames",
                "frame_p99_us", "frame_max_us", "worst_at_ms", "display_n", "display_max_us", "worst_at_ms");
    for (const PartFrames& p : meter.parts()) {
        std::printf("%-9s %9.3f %8.1f %8zu %12.1f %12.1f %11.0f %10zu %14.1f %11.0f\n", p.name.c_str(),
                    double(p.last_ms - p.first_ms) / 1000, microseconds(p.host_end - p.host_start) / 1000,
                    std::size_t(p.show.count()), p.show.quantile(0.99),
                    p.show.largest(), p.worst_frame_at_ms, std::size_t(p.display.count()), p.display.largest(),
                    p.worst_display_at_ms);
    }
    const double show_s = m.clock.nowMs() / 1000;
    std::printf("total: %.3f s of show in %.3f s of host time, %.0f times real time\n", show_s, host_s,
                show_s / host_s);
    return 0;
}
