#pragma once
// Records the 320 x 200 screen and the DAC at chosen moments of a part run on
// the simulated clock: at machine times, a delay after a picture is loaded,
// or the first time the screen changes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace testing_support {

struct ScreenShot {
    double ms = 0;
    std::vector<std::uint8_t> screen;
    std::array<std::array<std::uint8_t, 3>, 256> dac{};

    std::uint8_t pixel(int x, int y) const { return screen[std::size_t(y * 320 + x)]; }
};

class ScreenRecorder : public platform::SyncHook, public platform::Observer {
  public:
    ScreenRecorder() {
        auto& m = platform::machine();
        m.clock.setHook(this);
        m.setObserver(this);
        first_screen_ = screen();
    }
    ~ScreenRecorder() override {
        auto& m = platform::machine();
        m.clock.setHook(nullptr);
        m.setObserver(nullptr);
    }
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // Each request returns the index of its shot in shots().
    std::size_t at(double ms) { return add({ms, {}}); }
    std::size_t afterFile(std::string name, double delay_ms) {
        return add({-1, std::move(name), delay_ms});
    }
    std::size_t atFirstChange() { return add({-1, {}, 0, true}); }

    // The shot of a request; fails the test when it was never taken.
    const ScreenShot& shot(std::size_t i) const {
        if (!requests_[i].taken)
            throw std::runtime_error("shot " + std::to_string(i) + " not taken");
        return shots_[i];
    }
    void onSync() override {
        const double now = platform::machine().clock.nowMs();
        for (std::size_t i = 0; i < requests_.size(); ++i) {
            Request& r = requests_[i];
            if (r.taken) continue;
            const bool due = r.first_change ? screenChanged() : r.ms >= 0 && now >= r.ms;
            if (due) take(i, now);
        }
    }
    void onFile(std::string_view name, bool) override {
        const double now = platform::machine().clock.nowMs();
        for (Request& r : requests_) {
            if (!r.taken && r.ms < 0 && r.file == name) r.ms = now + r.delay_ms;
        }
    }

  private:
    struct Request {
        double ms;
        std::string file;
        double delay_ms = 0;
        bool first_change = false;
        bool taken = false;
    };

    static std::vector<std::uint8_t> screen() {
        const auto& video = platform::machine().vga.video();
        return {video.data(), video.data() + 64000};
    }
    bool screenChanged() const {
        const auto& video = platform::machine().vga.video();
        return !std::equal(first_screen_.begin(), first_screen_.end(), video.data());
    }
    std::size_t add(Request r) {
        requests_.push_back(std::move(r));
        shots_.emplace_back();
        return requests_.size() - 1;
    }
    void take(std::size_t i, double now) {
        auto& m = platform::machine();
        shots_[i].ms = now;
        shots_[i].screen = screen();
        for (int c = 0; c < 256; ++c) shots_[i].dac[std::size_t(c)] = m.vga.dacEntry(c);
        requests_[i].taken = true;
    }

    std::vector<std::uint8_t> first_screen_;
    std::vector<Request> requests_;
    std::vector<ScreenShot> shots_;
};

}  // namespace testing_support
