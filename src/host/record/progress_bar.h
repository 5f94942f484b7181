#pragma once
// The recorder's progress on standard error, redrawn in place a few times a
// second: a bar, the share of the run done, the time spent and the time left.
// Nothing at all when standard error is not a terminal.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace host {

// One line of `width` characters or fewer, e.g.
// "recording [########            ]  42%  0:21 spent  0:29 left".
// `fraction` is clamped to 0..1; without an estimate the time left reads "?".
std::string progressLine(double fraction, double spent_s, std::optional<double> left_s, int width);

class ProgressBar {
public:
    explicit ProgressBar(std::FILE* out = stderr);  // out must be a terminal to draw

    // `done_ms` of machine time out of an expected `total_ms` (nullopt: unknown).
    void update(double done_ms, std::optional<double> total_ms);
    // The full bar and a line break.
    void finish();
    // Ends the bar's line, if one is drawn, so that a message can follow.
    void breakLine();

private:
    void draw(double fraction, bool known);

    std::FILE* out_;
    bool enabled_;
    bool drawn_ = false;  // a line is on screen, not yet ended
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point next_draw_;
};

}  // namespace host
