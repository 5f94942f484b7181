#pragma once
// Drawing primitives on the visible screen in either graphics mode (a colour
// is an attribute 0..15 in 640 x 480, a palette index in 320 x 200), and the
// keyboard, clock, pause and random services. Everything clips to the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/frame_scope.h"
#include "platform/machine.h"

void drawLine(int x1, int y1, int x2, int y2, int colour);
void drawBox(int x1, int y1, int x2, int y2, int colour);
void fillBox(int x1, int y1, int x2, int y2, int colour);
// `count` boxes of (size + 1) x (size + 1) pixels, the i-th with its top-left
// corner at (x + i dx, y + i dy), each filled in colour(x, y) of its corner as
// fillBox fills it, in turn. A run whose charges reach no sync point is
// charged in one go.
struct BoxRun {
    int x, y, dx, dy, size, count;
};
namespace draw_detail {
// The boxes of a run on the current screen.
class RunBoxes {
public:
    explicit RunBoxes(int size);
    // What fillBox charges for the run's boxes in all.
    std::int64_t cost(const BoxRun& run) const;
    // What fillBox charges for the box at (x, y).
    std::int64_t cost(int x, int y) const;
    // Fills the box at (x, y), charging nothing.
    void fill(int x, int y, int colour) const;

private:
    std::uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, size_ = 0;
    std::uint8_t colour_mask_ = 0xFF;
    std::int64_t fill_pixel_ps_ = 0;
};
}  // namespace draw_detail

template <typename Colour>
void fillBoxRun(const BoxRun& run, Colour&& colour) {
    if (run.count <= 0) return;
    const draw_detail::RunBoxes boxes(run.size);
    auto& clock = platform::machine().clock;
    // In charge-only mode (display/frame_scope.h) only the charges are made.
    const bool writes = !chargeOnly();
    if (!writes) skipDrawing();
    const std::int64_t all = boxes.cost(run);
    if (!clock.reachesSync(all)) {
        clock.charge(all);
        for (int i = 0; writes && i < run.count; ++i) {
            const int x = run.x + i * run.dx, y = run.y + i * run.dy;
            boxes.fill(x, y, colour(x, y));
        }
        return;
    }
    // Boxes that reach no sync point are charged together, before the one
    // that does, which fillBox fills, meeting the host after the same row.
    std::int64_t waiting = 0;
    for (int i = 0; i < run.count; ++i) {
        const int x = run.x + i * run.dx, y = run.y + i * run.dy;
        const std::int64_t ps = boxes.cost(x, y);
        if (!clock.reachesSync(waiting + ps)) {
            waiting += ps;
            if (writes) boxes.fill(x, y, colour(x, y));
            continue;
        }
        clock.charge(waiting);
        waiting = 0;
        fillBox(x, y, x + run.size, y + run.size, colour(x, y));
    }
    clock.charge(waiting);
}

// An arc from `start` to `end` radians, counter-clockwise on the screen
// (0 points right, pi / 2 up); end < start passes through angle 0.
struct Arc {
    float start;
    float end;
};
// Circle, ellipse (aspect = vertical / horizontal radius) or arc outline.
// Without an aspect the figure is round on a 4:3 screen.
void drawCircle(int x, int y, float r, int colour, std::optional<Arc> arc = std::nullopt,
                std::optional<float> aspect = std::nullopt);
// Fills the 4-connected area around the seed bounded by pixels of `colour`.
void floodFill(int x, int y, int colour);
void setPixel(int x, int y, int colour);
int screenPixel(int x, int y);  // 0 outside the screen

// A saved screen rectangle. Its capacity in bytes is fixed when it is
// created; a rectangle that does not fit is a run-time error.
class AreaBuffer {
public:
    explicit AreaBuffer(std::size_t bytes);
    std::size_t capacity() const { return capacity_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    friend void saveRect(int, int, int, int, AreaBuffer&);
    friend void restoreRect(int, int, const AreaBuffer&);
    std::size_t capacity_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
void saveRect(int x1, int y1, int x2, int y2, AreaBuffer& buffer);
void restoreRect(int x, int y, const AreaBuffer& buffer);

float rnd();
void randomize(double seed);
std::uint32_t randomState();
void setRandomState(std::uint32_t state);

float secondsClock();
void pauseSeconds(float s);
// The next key as one character, or 0 and the scan code; empty when none waits.
std::string pollKey();
