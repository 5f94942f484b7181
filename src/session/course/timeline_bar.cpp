#include "session/course/timeline_bar.h"

#include <algorithm>
#include <span>
#include <string>

#include "session/course/moment.h"
#include "session/course/overlay_canvas.h"

namespace session {
namespace {

// Each part's stretch of the bar alternates between two shades, so that parts
// that lie close together stay apart between their ticks.
constexpr Rgb kPlayed[2] = {{240, 200, 80}, {200, 160, 56}},
              kAhead[2] = {{90, 90, 100}, {130, 130, 142}}, kTick{255, 255, 255},
              kPointer{255, 255, 255}, kFrame{200, 200, 200};

// The band takes clicks this high at least, in output pixels, at any size:
// as easy to hit in a small window as in the default one.
constexpr int kMinHitBand = 24;
constexpr int kMinBarHeight = 4;

// Sizes in output pixels: the 8 x 8 font and the bar grow with the picture.
struct Layout {
    int unit;  // one font pixel
    int margin, bar_y, bar_h, text_y, band_y, hit_y;
};
Layout layoutFor(int width, int height) {
    Layout l{};
    l.unit = overlayUnit(width, height);
    l.margin = 6 * l.unit;
    l.bar_h = std::max(kMinBarHeight, 2 * l.unit);
    l.bar_y = height - l.margin - l.bar_h;
    l.text_y = l.bar_y - 3 * l.unit - 8 * l.unit;
    l.band_y = l.text_y - 2 * l.unit;
    l.hit_y = std::min(l.bar_y - 3 * l.unit, height - kMinHitBand);
    return l;
}

// The preview over the bar: the picture of the moment under the pointer with
// its time and part below, centred on the pointer and kept in the picture.
void drawPreview(OverlayCanvas& canvas, const Layout& l, int x, const Course& course, double ms) {
    std::string label = formatMoment(ms);
    if (const CourseMark* mark = markAt(course, ms)) label += " " + mark->name;
    // Within the picture, with the box's margins.
    label = OverlayCanvas::fitted(label, (canvas.width() - 4 * l.unit) / (8 * l.unit));
    const std::span<const std::uint32_t> picture = course.previews.at(ms);
    // Twice its size from 400 lines up; in a smaller picture it would hide most of it.
    const int scale = l.unit > 1 ? l.unit : (canvas.height() >= 400 ? 2 : 1);
    const int pic_w = picture.empty() ? 0 : CoursePreviews::kWidth * scale;
    const int pic_h = picture.empty() ? 0 : CoursePreviews::kHeight * scale;
    const int text_w = int(label.size()) * 8 * l.unit;
    const int box_w = std::max(pic_w, text_w) + 4 * l.unit;
    const int box_h = pic_h + 8 * l.unit + 6 * l.unit;
    const int x0 = std::clamp(x - box_w / 2, 0, std::max(0, canvas.width() - box_w));
    const int y0 = std::max(0, l.band_y - box_h - l.unit);
    canvas.darken(x0, y0, x0 + box_w, y0 + box_h);
    if (!picture.empty()) {
        const int px = x0 + (box_w - pic_w) / 2, py = y0 + 2 * l.unit;
        canvas.fill(px - 1, py - 1, px + pic_w + 1, py + pic_h + 1, kFrame);
        canvas.picture(px, py, scale, CoursePreviews::kWidth, CoursePreviews::kHeight,
                       picture.data());
    }
    canvas.text(x0 + (box_w - text_w) / 2, y0 + box_h - 10 * l.unit, l.unit, label);
}

}  // namespace

std::string timelineLabel(const Course* course, const BarState& state) {
    std::string label = formatMoment(state.now_ms);
    if (course) label += " / " + (course->ends ? formatMoment(course->end_ms) : std::string("no end"));
    if (const CourseMark* mark = course ? markAt(*course, state.now_ms) : nullptr) label += "  " + mark->name;
    if (state.paused) label += "  (paused)";
    if (state.volume_percent == 0)
        label += "  (muted)";
    else if (state.volume_percent != 100)
        label += "  vol " + std::to_string(state.volume_percent) + "%";
    if (state.looping) label += "  (loop)";
    return label;
}

std::string windowTitle(const Course* course, double now_ms) {
    // Plain ASCII: in a C locale SDL's X11 window keeps its first title for anything else.
    static constexpr std::string_view kDash = " - ";
    std::string title = "demo";
    title += kDash;
    if (const CourseMark* mark = course ? markAt(*course, now_ms) : nullptr) {
        if (mark->part > 0) title += std::to_string(mark->part) + " ";
        title.append(mark->name).append(kDash);
    }
    return title + formatMoment(now_ms);
}

double timelineMomentAt(const Course& course, const BarState& state, double fraction) {
    return std::clamp(fraction, 0.0, 1.0) * std::max(barSpanMs(course, state.now_ms), state.now_ms);
}

void drawTimelineBar(std::uint8_t* picture, int pitch, int width, int height, const Course* course,
                     const BarState& state, std::optional<double> pointer) {
    const Layout l = layoutFor(width, height);
    OverlayCanvas canvas(picture, pitch, width, height);
    canvas.dim(l.band_y, height);
    const int x0 = l.margin, x1 = width - l.margin;
    const double end_ms = course ? std::max(barSpanMs(*course, state.now_ms), state.now_ms) : 0;
    auto xAt = [&](double ms) { return x0 + int(double(x1 - x0) * (end_ms > 0 ? ms / end_ms : 0)); };
    const int played = std::clamp(xAt(state.now_ms), x0, x1);
    const std::span<const CourseMark> marks =
        course ? std::span<const CourseMark>(course->marks) : std::span<const CourseMark>{};
    // The stretches between ticks, played and ahead, in alternating shades.
    for (std::size_t i = 0; i <= marks.size(); ++i) {
        const int from = i == 0 ? x0 : std::clamp(xAt(marks[i - 1].start_ms), x0, x1);
        const int to = i == marks.size() ? x1 : std::clamp(xAt(marks[i].start_ms), x0, x1);
        const int shade = i == 0 ? 0 : int((i - 1) % 2);
        canvas.fill(from, l.bar_y, std::min(to, played), l.bar_y + l.bar_h, kPlayed[shade]);
        canvas.fill(std::max(from, played), l.bar_y, to, l.bar_y + l.bar_h, kAhead[shade]);
    }
    for (const CourseMark& mark : marks) {
        if (mark.start_ms > end_ms) break;
        if (mark.start_ms <= 0) continue;
        const int x = xAt(mark.start_ms);
        canvas.fill(x, l.bar_y - l.unit, x + l.unit, l.bar_y + l.bar_h + l.unit, kTick);
    }
    const std::string label = timelineLabel(course, state);
    // A busy mark at the right: three dots, while the way there is still being run.
    const std::string busy = state.busy ? "..." : "";
    const int room = (x1 - x0) / (8 * l.unit) - int(busy.size()) - 1;
    canvas.text(x0, l.text_y, l.unit, OverlayCanvas::fitted(label, room));
    canvas.text(x1 - int(busy.size()) * 8 * l.unit, l.text_y, l.unit, busy);
    if (pointer && course) {
        const int x = x0 + int(double(x1 - x0) * std::clamp(*pointer, 0.0, 1.0));
        canvas.fill(x - l.unit / 2, l.bar_y - 2 * l.unit, x - l.unit / 2 + l.unit,
                    l.bar_y + l.bar_h + 2 * l.unit, kPointer);
        drawPreview(canvas, l, x, *course, timelineMomentAt(*course, state, *pointer));
    }
}

std::optional<double> timelineBarFraction(int x, int y, int width, int height) {
    const Layout l = layoutFor(width, height);
    // The whole band below the text takes clicks, from edge to edge: the bar itself is thin.
    if (y < l.hit_y || y >= height || x < 0 || x >= width) return std::nullopt;
    return timelineBarAlong(x, width, height);
}

double timelineBarAlong(int x, int width, int height) {
    const Layout l = layoutFor(width, height);
    const int x0 = l.margin, x1 = width - l.margin;
    return std::clamp(double(x - x0) / double(x1 - x0), 0.0, 1.0);
}

}  // namespace session
