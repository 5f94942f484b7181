#include "host/overlay_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/course/moment.h"
#include "host/course/overlay_canvas.h"
#include "session/controls.h"

namespace host {
namespace {

constexpr Rgb kTitle{240, 200, 80}, kNow{240, 200, 80}, kUnder{140, 200, 255};

// A panel of `rows` lines of `columns` characters, centred, at the largest
// font size that fits (at least one pixel per font pixel).
struct Panel {
    int unit, x0, y0, x1, y1, line_h, first_line_y;
};
Panel panelFor(int width, int height, int columns, int rows) {
    Panel p{};
    const int fits = std::min((width - 16) / std::max(1, columns * 8),
                              (height - 16) / std::max(1, (rows + 2) * 10));
    p.unit = std::max(1, std::min(overlayUnit(width, height), fits));
    p.line_h = 10 * p.unit;
    const int w = (columns + 2) * 8 * p.unit, h = (rows + 2) * p.line_h;
    p.x0 = std::max(0, (width - w) / 2), p.y0 = std::max(0, (height - h) / 2);
    p.x1 = p.x0 + w, p.y1 = p.y0 + h;
    p.first_line_y = p.y0 + p.line_h;
    return p;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

struct PartLines {
    std::vector<std::string> lines;
    std::size_t columns = 0;
};
PartLines partLines(const Course& course) {
    PartLines out;
    for (const CourseMark& mark : course.marks) {
        std::string number = mark.part >= 0 ? std::to_string(mark.part) : "-";
        if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
        std::string line =
            number + "  " + padded(formatMoment(mark.start_ms), 5) + "  " + mark.name;
        out.columns = std::max(out.columns, line.size());
        out.lines.push_back(std::move(line));
    }
    return out;
}

// The title line counts as a row.
Panel partPanel(int width, int height, const PartLines& parts) {
    return panelFor(width, height, int(std::max<std::size_t>(parts.columns, 20)),
                    int(parts.lines.size()) + 2);
}

}  // namespace

void drawKeyList(std::uint8_t* picture, int pitch, int width, int height) {
    const auto help = session::keyHelp();
    std::size_t keys_w = 0, what_w = 0;
    for (const auto& line : help)
        keys_w = std::max(keys_w, line.keys.size()), what_w = std::max(what_w, line.what.size());
    const std::string_view notes[] = {session::kTimelineNote, session::kShowKeysNote};
    std::size_t notes_w = 0;
    for (const std::string_view note : notes) notes_w = std::max(notes_w, note.size());
    const int columns = int(std::max(keys_w + 2 + what_w, notes_w));
    const Panel p = panelFor(width, height, columns, int(help.size()) + 5);
    OverlayCanvas canvas(picture, pitch, width, height);
    canvas.darken(p.x0, p.y0, p.x1, p.y1);
    const int x = p.x0 + 8 * p.unit;
    int y = p.first_line_y;
    canvas.text(x, y, p.unit, "Keys", kTitle);
    y += 2 * p.line_h;
    for (const auto& line : help) {
        canvas.text(x, y, p.unit, padded(line.keys, keys_w + 2) + std::string(line.what));
        y += p.line_h;
    }
    for (const std::string_view note : notes) canvas.text(x, y += p.line_h, p.unit, note);
}

void drawPartList(std::uint8_t* picture, int pitch, int width, int height, const Course& course,
                  double now_ms, std::optional<int> pointer_y) {
    const PartLines parts = partLines(course);
    const Panel p = partPanel(width, height, parts);
    OverlayCanvas canvas(picture, pitch, width, height);
    canvas.darken(p.x0, p.y0, p.x1, p.y1);
    const int x = p.x0 + 8 * p.unit;
    canvas.text(x, p.first_line_y, p.unit, "Parts", kTitle);
    const CourseMark* now = markAt(course, now_ms);
    const std::optional<std::size_t> under =
        pointer_y ? partRowAt(x, *pointer_y, width, height, course) : std::nullopt;
    for (std::size_t i = 0; i < parts.lines.size(); ++i) {
        const int y = p.first_line_y + int(i + 2) * p.line_h;
        const Rgb colour = under == i                ? kUnder
                           : now == &course.marks[i] ? kNow
                                                     : Rgb{255, 255, 255};
        canvas.text(x, y, p.unit, parts.lines[i], colour);
    }
}

std::optional<std::size_t> partRowAt(int x, int y, int width, int height, const Course& course) {
    const PartLines parts = partLines(course);
    const Panel p = partPanel(width, height, parts);
    if (x < p.x0 || x >= p.x1) return std::nullopt;
    // A row is its line and the gap below it.
    const int top = p.first_line_y + 2 * p.line_h - p.unit;
    if (y < top) return std::nullopt;
    const std::size_t row = std::size_t((y - top) / p.line_h);
    if (row >= parts.lines.size()) return std::nullopt;
    return row;
}

}  // namespace host
