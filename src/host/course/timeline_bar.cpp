#include "host/course/timeline_bar.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "host/course/moment.h"
#include "platform/vga_font.h"

namespace host {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kPlayed{240, 200, 80}, kAhead{90, 90, 100}, kTick{255, 255, 255}, kText{255, 255, 255},
    kShade{0, 0, 0};

// Sizes in picture pixels: the 8 x 8 font and the bar grow with the picture.
struct Layout {
    int unit;  // one font pixel
    int margin, bar_y, bar_h, text_y, band_y;
};
Layout layoutFor(int width, int height) {
    Layout l{};
    l.unit = std::max(1, std::min(width / 480, height / 360));
    l.margin = 6 * l.unit;
    l.bar_h = 2 * l.unit;
    l.bar_y = height - l.margin - l.bar_h;
    l.text_y = l.bar_y - 3 * l.unit - 8 * l.unit;
    l.band_y = l.text_y - 2 * l.unit;
    return l;
}

class Canvas {
public:
    Canvas(std::uint8_t* pixels, int pitch, int width, int height)
        : pixels_(pixels), pitch_(pitch), width_(width), height_(height) {}

    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = pixels_ + std::size_t(y) * pitch_ + std::size_t(x0) * 4;
            for (int x = x0; x < x1; ++x, p += 4) p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    }
    // Halves the brightness under the band, so the text reads on any picture.
    void darken(int y0, int y1) {
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
            std::uint8_t* p = pixels_ + std::size_t(y) * pitch_;
            for (int x = 0; x < width_ * 4; ++x) p[x] = std::uint8_t(p[x] >> 1);
        }
    }
    // Text in the 8 x 8 font, `unit` pixels per font pixel, with a shadow.
    int text(int x, int y, int unit, const std::string& s) {
        const platform::VgaFont& font = platform::VgaFont::cell8x8();
        for (unsigned char ch : s) {
            for (int pass = 0; pass < 2; ++pass) {
                const int d = pass == 0 ? unit : 0;
                for (int row = 0; row < 8; ++row) {
                    const std::uint8_t bits = font.row(ch, row);
                    for (int col = 0; col < 8; ++col) {
                        if (!(bits & (0x80 >> col))) continue;
                        const int px = x + col * unit + d, py = y + row * unit + d;
                        fill(px, py, px + unit, py + unit, pass == 0 ? kShade : kText);
                    }
                }
            }
            x += 8 * unit;
        }
        return x;
    }

private:
    std::uint8_t* pixels_;
    int pitch_, width_, height_;
};

}  // namespace

std::string timelineLabel(const Course* course, const BarState& state) {
    std::string label = formatMoment(state.now_ms);
    if (course) label += " / " + (course->ends ? formatMoment(course->end_ms) : std::string("no end"));
    if (const CourseMark* mark = course ? markAt(*course, state.now_ms) : nullptr) label += "  " + mark->name;
    if (state.paused) label += "  (paused)";
    if (state.looping) label += "  (loop)";
    return label;
}

void drawTimelineBar(std::uint8_t* picture, int pitch, int width, int height, const Course* course,
                     const BarState& state) {
    const Layout l = layoutFor(width, height);
    Canvas canvas(picture, pitch, width, height);
    canvas.darken(l.band_y, height);
    const int x0 = l.margin, x1 = width - l.margin;
    const double end_ms = course ? std::max(barSpanMs(*course, state.now_ms), state.now_ms) : 0;
    auto xAt = [&](double ms) { return x0 + int(double(x1 - x0) * (end_ms > 0 ? ms / end_ms : 0)); };
    const int played = std::clamp(xAt(state.now_ms), x0, x1);
    canvas.fill(x0, l.bar_y, played, l.bar_y + l.bar_h, kPlayed);
    canvas.fill(played, l.bar_y, x1, l.bar_y + l.bar_h, kAhead);
    for (const CourseMark& mark : course ? std::span<const CourseMark>(course->marks) : std::span<const CourseMark>{}) {
        if (mark.start_ms > end_ms) break;
        const int x = xAt(mark.start_ms);
        canvas.fill(x, l.bar_y - l.unit, x + l.unit, l.bar_y + l.bar_h + l.unit, kTick);
    }
    std::string label = timelineLabel(course, state);
    // A busy mark at the right: three dots, while the way there is still being run.
    const std::string busy = state.busy ? "..." : "";
    const std::size_t room = std::size_t(std::max(0, (x1 - x0) / (8 * l.unit) - int(busy.size()) - 1));
    if (label.size() > room) label.resize(room);
    canvas.text(x0, l.text_y, l.unit, label);
    canvas.text(x1 - int(busy.size()) * 8 * l.unit, l.text_y, l.unit, busy);
}

std::optional<double> timelineBarFraction(int x, int y, int width, int height) {
    const Layout l = layoutFor(width, height);
    const int x0 = l.margin, x1 = width - l.margin;
    // The whole band below the text takes clicks, from edge to edge: the bar itself is thin.
    if (y < l.bar_y - 3 * l.unit || y >= height || x < 0 || x >= width) return std::nullopt;
    return std::clamp(double(x - x0) / double(x1 - x0), 0.0, 1.0);
}

}  // namespace host
