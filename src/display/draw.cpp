#include "display/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "display/byte_run.h"
#include "display/frame_scope.h"
#include "display/numeric.h"
#include "display/screen_surface.h"
#include "display/trigonometry.h"
#include "platform/errors.h"
#include "platform/machine.h"

using platform::machine;
using platform::VideoMode;

namespace {

// Plots into the surface, counting the pixels so the cost is charged in one go.
// The charge may reach a sync point, where the host can stop the show with an
// exception, so it is made by an explicit flush and never from a destructor.
// In charge-only mode (display/frame_scope.h) it only counts them.
struct Plotter {
    ScreenSurface s = currentScreenSurface();
    std::uint8_t colour;
    bool writes = !chargeOnly();
    std::int64_t plotted = 0;

    explicit Plotter(int c) : colour(std::uint8_t(c) & s.colour_mask) {
        if (!writes) skipDrawing();
    }
    void operator()(int x, int y) {
        if (s.contains(x, y)) {
            if (writes) s.at(x, y) = colour;
            ++plotted;
        }
    }
    void flush() {
        machine().chargeEach(s.line_pixel_ps, plotted);
        plotted = 0;
    }
};

template <typename Plot>
void walkLine(int x1, int y1, int x2, int y2, Plot&& plot) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// Bresenham-type ellipse with integer radii (one octant pair at a time);
// every point is handed to `plot` once per quadrant mirror.
template <typename Plot>
void walkEllipse(int cx, int cy, int a, int b, Plot&& plot) {
    if (a == 0 || b == 0) {
        walkLine(cx - a, cy - b, cx + a, cy + b, plot);
        return;
    }
    auto plot4 = [&](std::int64_t x, std::int64_t y) {
        plot(cx + int(x), cy + int(y));
        if (x != 0) plot(cx - int(x), cy + int(y));
        if (y != 0) plot(cx + int(x), cy - int(y));
        if (x != 0 && y != 0) plot(cx - int(x), cy - int(y));
    };
    const std::int64_t two_a2 = 2 * std::int64_t(a) * a, two_b2 = 2 * std::int64_t(b) * b;
    {
        std::int64_t x = a, y = 0;
        std::int64_t x_change = std::int64_t(b) * b * (1 - 2 * std::int64_t(a));
        std::int64_t y_change = std::int64_t(a) * a, error = 0;
        std::int64_t stop_x = two_b2 * a, stop_y = 0;
        while (stop_x >= stop_y) {
            plot4(x, y);
            ++y;
            stop_y += two_a2;
            error += y_change;
            y_change += two_a2;
            if (2 * error + x_change > 0) {
                --x;
                stop_x -= two_b2;
                error += x_change;
                x_change += two_b2;
            }
        }
    }
    {
        std::int64_t x = 0, y = b;
        std::int64_t x_change = std::int64_t(b) * b;
        std::int64_t y_change = std::int64_t(a) * a * (1 - 2 * std::int64_t(b)), error = 0;
        std::int64_t stop_x = 0, stop_y = two_a2 * b;
        while (stop_x <= stop_y) {
            plot4(x, y);
            ++x;
            stop_x += two_b2;
            error += x_change;
            x_change += two_b2;
            if (2 * error + y_change > 0) {
                --y;
                stop_y -= two_a2;
                error += y_change;
                y_change += two_a2;
            }
        }
    }
}

constexpr double kTwoPi = 6.283185307179586;

double normaliseAngle(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

bool angleInArc(double angle, double start, double end) {
    return start <= end ? angle >= start && angle <= end : angle >= start || angle <= end;
}

std::uint32_t random_state = 0x050000;

}  // namespace

void drawLine(int x1, int y1, int x2, int y2, int colour) {
    Plotter plot(colour);
    if (y1 == y2) {
        // A row: the walk's points on the screen are one run of bytes.
        const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), plot.s.width - 1);
        if (plot.s.pixels && y1 >= 0 && y1 < plot.s.height && left <= right) {
            if (plot.writes) fillRun(&plot.s.at(left, y1), plot.colour, std::size_t(right - left + 1));
            plot.plotted = right - left + 1;
        }
    } else {
        walkLine(x1, y1, x2, y2, plot);
    }
    plot.flush();
}

void drawBox(int x1, int y1, int x2, int y2, int colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x2, y1, x2, y2, colour);
    drawLine(x2, y2, x1, y2, colour);
    drawLine(x1, y2, x1, y1, colour);
}

namespace {

// Charges the box's rows as they are filled, fill(first_row, rows) going
// before each charge; rows that reach no sync point are charged together.
template <typename Fill>
void chargeRows(std::int64_t fill_pixel_ps, const ClippedBox& b, Fill&& fill) {
    const std::int64_t row_ps = fill_pixel_ps * b.width();
    auto& clock = machine().clock;
    for (int y = b.top; y <= b.bottom;) {
        const int rows = int(clock.chargesToSync(row_ps, b.bottom - y + 1));
        fill(y, rows);
        y += rows;
        clock.charge(row_ps * rows);
    }
}

}  // namespace

void fillBox(int x1, int y1, int x2, int y2, int colour) {
    ScreenSurface s = currentScreenSurface();
    const ClippedBox b = clipBox(s, x1, y1, x2, y2);
    if (b.empty()) return;
    const std::uint8_t c = std::uint8_t(colour) & s.colour_mask;
    if (chargeOnly()) {
        skipDrawing();
        return chargeRows(s.fill_pixel_ps, b, [](int, int) {});
    }
    chargeRows(s.fill_pixel_ps, b, [&](int first, int rows) {
        for (int y = first; y < first + rows; ++y) fillRun(&s.at(b.left, y), c, std::size_t(b.width()));
    });
}

namespace draw_detail {

RunBoxes::RunBoxes(int size) : size_(size) {
    const ScreenSurface s = currentScreenSurface();
    if (s.pixels) pixels_ = s.pixels, width_ = s.width, height_ = s.height;
    colour_mask_ = s.colour_mask;
    fill_pixel_ps_ = s.fill_pixel_ps;
}

std::int64_t RunBoxes::cost(int x, int y) const {
    const ClippedBox b = clipBox(width_, height_, x, y, x + size_, y + size_);
    return b.empty() ? 0 : fill_pixel_ps_ * b.width() * b.rows();
}

// The boxes wholly on the screen alike, the others one by one. The boxes
// move one way along each axis, so those between two whole ones are whole
// too and the others lie at the ends.
std::int64_t RunBoxes::cost(const BoxRun& run) const {
    auto at = [&run](int i, int& x, int& y) { x = run.x + i * run.dx, y = run.y + i * run.dy; };
    auto whole = [this, &at](int i) {
        int x, y;
        at(i, x, y);
        return size_ >= 0 && x >= 0 && y >= 0 && x + size_ < width_ && y + size_ < height_;
    };
    std::int64_t ps = 0;
    int first = 0, last = run.count - 1;
    for (; first <= last && !whole(first); ++first) {
        int x, y;
        at(first, x, y);
        ps += cost(x, y);
    }
    for (; last >= first && !whole(last); --last) {
        int x, y;
        at(last, x, y);
        ps += cost(x, y);
    }
    return ps + fill_pixel_ps_ * std::int64_t(size_ + 1) * (size_ + 1) * (last - first + 1);
}

void RunBoxes::fill(int x, int y, int colour) const {
    const ClippedBox b = clipBox(width_, height_, x, y, x + size_, y + size_);
    if (b.empty()) return;
    const std::uint8_t c = std::uint8_t(colour) & colour_mask_;
    std::uint8_t* row = pixels_ + std::size_t(b.top) * std::size_t(width_) + std::size_t(b.left);
    for (int r = b.top; r <= b.bottom; ++r, row += width_) fillRun(row, c, std::size_t(b.width()));
}

}  // namespace draw_detail

void drawCircle(int x, int y, float r, int colour, std::optional<Arc> arc,
                std::optional<float> aspect) {
    if (r < 0) throw platform::RuntimeError("negative radius");
    // Round on a 4:3 screen: square pixels in 640 x 480, 1.2 times as tall in 320 x 200.
    const double ratio =
        aspect ? *aspect : (machine().vga.mode() == VideoMode::Mode13h ? 5.0 / 6.0 : 1.0);
    const double rx = ratio > 1 ? r / ratio : r;
    const double ry = ratio > 1 ? r : r * ratio;
    const int a = numeric::roundInt(rx), b = numeric::roundInt(ry);
    Plotter plot(colour);
    // An arc spanning a whole turn is the whole figure; folding its end to 0 would leave a point.
    // The bound is 2 pi in single precision, the largest angle an argument can hold for it.
    if (!arc || double(arc->end) - double(arc->start) >= double(float(kTwoPi))) {
        walkEllipse(x, y, a, b, plot);
        plot.flush();
        return;
    }
    const double start = normaliseAngle(arc->start), end = normaliseAngle(arc->end);
    walkEllipse(x, y, a, b, [&](int px, int py) {
        const double angle = normaliseAngle(numeric::atan2(double(y - py) * a, double(px - x) * b));
        if (angleInArc(angle, start, end)) plot(px, py);
    });
    // The end points themselves, so that lines drawn to them meet the arc.
    for (double t : {start, end}) {
        plot(numeric::roundInt(x + a * numeric::cos(t)), numeric::roundInt(y - b * numeric::sin(t)));
    }
    plot.flush();
}

void floodFill(int x, int y, int colour) {
    if (chargeOnly()) readInUndrawnFrame("floodFill");
    ScreenSurface s = currentScreenSurface();
    if (!s.pixels || !s.contains(x, y)) return;
    const std::uint8_t c = std::uint8_t(colour) & s.colour_mask;
    if (s.at(x, y) == c) return;
    static std::vector<std::pair<std::int16_t, std::int16_t>> seeds;
    seeds.clear();
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (s.at(sx, sy) == c) continue;
        int left = sx, right = sx;
        while (left > 0 && s.at(left - 1, sy) != c) --left;
        while (right < s.width - 1 && s.at(right + 1, sy) != c) ++right;
        std::memset(&s.at(left, sy), c, std::size_t(right - left + 1));
        machine().chargeEach(s.fill_pixel_ps, right - left + 1);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= s.height) continue;
            bool in_run = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool open = s.at(nx, ny) != c;
                if (open && !in_run) seeds.emplace_back(nx, ny);
                in_run = open;
            }
        }
    }
}

void setPixel(int x, int y, int colour) {
    Plotter plot(colour);
    plot(x, y);
    plot.flush();
}

int screenPixel(int x, int y) {
    if (chargeOnly()) readInUndrawnFrame("screenPixel");
    ScreenSurface s = currentScreenSurface();
    return s.pixels && s.contains(x, y) ? s.at(x, y) : 0;
}

namespace {
// The size the display BIOS needs for a saved rectangle: a 4-byte header and
// four bit planes per row in 640 x 480, one byte per pixel in 320 x 200.
std::size_t savedBytes(int w, int h) {
    if (machine().vga.mode() == VideoMode::Mode12h) return 4 + std::size_t(h) * 4 * ((w + 7) / 8);
    return 4 + std::size_t(w) * h;
}
}  // namespace

AreaBuffer::AreaBuffer(std::size_t bytes) : capacity_(bytes) { pixels_.reserve(bytes); }

void saveRect(int x1, int y1, int x2, int y2, AreaBuffer& buffer) {
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    if (savedBytes(w, h) > buffer.capacity_) throw platform::RuntimeError("area buffer too small");
    if (chargeOnly()) readInUndrawnFrame("saveRect");
    ScreenSurface s = currentScreenSurface();
    buffer.width_ = w;
    buffer.height_ = h;
    buffer.pixels_.assign(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (s.pixels && s.contains(left + x, top + y)) {
                buffer.pixels_[std::size_t(y) * w + x] = s.at(left + x, top + y);
            }
        }
    }
    machine().chargeEach(machine().cost().rect_pixel_saved, std::int64_t(w) * h);
}

void restoreRect(int x, int y, const AreaBuffer& buffer) {
    ScreenSurface s = currentScreenSurface();
    if (!s.pixels) return;
    if (chargeOnly()) {
        skipDrawing();
    } else {
        for (int row = 0; row < buffer.height_; ++row) {
            for (int col = 0; col < buffer.width_; ++col) {
                if (s.contains(x + col, y + row)) {
                    s.at(x + col, y + row) = buffer.pixels_[std::size_t(row) * buffer.width_ + col];
                }
            }
        }
    }
    machine().chargeEach(machine().cost().rect_pixel_restored,
                         std::int64_t(buffer.width_) * buffer.height_);
}

float rnd() {
    random_state = (random_state * 16598013u + 12820163u) & 0xFFFFFFu;
    return float(random_state / 16777216.0);
}

void randomize(double seed) {
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    const std::uint32_t mixed = std::uint32_t((bits >> 48) ^ (bits >> 32)) & 0xFFFFu;
    random_state = (random_state & 0xFFu) | (mixed << 8);
}

std::uint32_t randomState() { return random_state; }
void setRandomState(std::uint32_t state) { random_state = state & 0xFFFFFFu; }

float secondsClock() {
    auto& m = machine();
    m.clock.syncPoint(m.cost().clock_read);
    const platform::DosTime t = m.timeOfDay.now();
    return float(t.hours * 3600 + t.minutes * 60 + t.seconds + t.hundredths / 100.0);
}

void pauseSeconds(float s) {
    auto& m = machine();
    const float start = secondsClock();
    for (;;) {
        float elapsed = secondsClock() - start;
        if (elapsed < 0) elapsed += 86400;  // the clock passed midnight
        if (elapsed >= s) return;
        // Until the time of day's next tick every read gives this value again.
        m.clock.passIdleRounds(m.cost().clock_read, 0, m.timeOfDay.nextTickPs());
    }
}

std::string pollKey() {
    auto& m = machine();
    m.clock.syncPoint(m.cost().key_poll);
    const auto key = m.keyboard.pop();
    if (!key) return {};
    std::string text = key->ascii ? std::string(1, char(key->ascii))
                                  : std::string{char(0), char(key->scan)};
    m.observer().onKeyRead(text);
    return text;
}
