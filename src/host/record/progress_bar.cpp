/*
 * Draws a recording's progress as one terminal line that overwrites itself. update() turns the two
 * times into a fraction, at most once per redraw period; draw() derives the time left and prints
 * what progressLine() lays out. drawn_ links draw() to breakLine(), so a newline is written only
 * while a line is open.
 */
#include "host/record/progress_bar.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRedrawPeriod = std::chrono::milliseconds(250);
constexpr int kLineWidth = 72;

std::string minutes(double s) {
    const long total = std::lround(std::max(0.0, s));
    char text[24];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

std::string progressLine(double fraction, double spent_s, std::optional<double> left_s, int width) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    char tail[64];
    std::snprintf(tail, sizeof tail, " %3d%%  %s spent  %s left", int(fraction * 100),
                  minutes(spent_s).c_str(), left_s ? minutes(*left_s).c_str() : "?");
    const std::string head = "recording [";
    // The bar gets what the head, the closing bracket and the tail leave over. At width 72 with a
    // 28-character tail that is 72 - 11 - 1 - 28 = 32 cells, of which 42% fills 13. Clamping at 0
    // keeps the string lengths below from going negative.
    const int bar = std::max(0, width - int(head.size()) - 1 - int(std::string_view(tail).size()));
    const int filled = int(fraction * bar);
    return head + std::string(std::size_t(filled), '#') + std::string(std::size_t(bar - filled), ' ') + "]" +
           tail;
}

ProgressBar::ProgressBar(std::FILE* out)
    : out_(out), enabled_(isatty(fileno(out)) == 1), start_(Clock::now()), next_draw_(start_) {}

void ProgressBar::update(double done_ms, std::optional<double> total_ms) {
    if (!enabled_) return;
    const auto now = Clock::now();
    if (now < next_draw_) return;
    next_draw_ = now + kRedrawPeriod;
    // The estimate can fall short of the truth: stay below 100% until the end.
    const double fraction = total_ms && *total_ms > 0 ? std::min(done_ms / *total_ms, 0.99) : 0.0;
    draw(fraction, total_ms.has_value());
}

void ProgressBar::finish() {
    if (!enabled_) return;
    draw(1.0, true);
    breakLine();
}

void ProgressBar::breakLine() {
    if (!drawn_) return;
    std::fputc('\n', out_);
    std::fflush(out_);
    drawn_ = false;
}

void ProgressBar::draw(double fraction, bool known) {
    const double spent = std::chrono::duration<double>(Clock::now() - start_).count();
    std::optional<double> left;
    // Assumes a steady rate: 30 s spent at 0.25 leaves 30 * 0.75 / 0.25 = 90 s. The threshold also
    // keeps a fraction of 0 out of the division.
    if (known && fraction > 0.005) left = spent * (1 - fraction) / fraction;
    std::fprintf(out_, "\r%s", progressLine(fraction, spent, left, kLineWidth).c_str());
    std::fflush(out_);
    drawn_ = true;
}

}  // namespace host
