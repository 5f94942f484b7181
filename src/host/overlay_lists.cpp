#include "host/overlay_lists.h"

#include <algorithm>
#include <string_view>

#include "session/course/moment.h"
#include "session/course/overlay_canvas.h"
#include "session/controls.h"

namespace host {
namespace {

constexpr session::Rgb kTitle{240, 200, 80}, kNow{240, 200, 80}, kUnder{140, 200, 255},
    kText{255, 255, 255}, kLead{200, 220, 255};
// The picture's edge stays clear of the panel by this many pixels.
constexpr int kMargin = 2;
// A larger font is taken only if its descriptions keep this many columns.
constexpr std::size_t kLeastWrapColumns = 24;
// Descriptions narrower than this go under their keys.
constexpr std::size_t kLeastBesideColumns = 20;
// The up and down arrows of the font, beside the title while the list scrolls.
constexpr char kMoreAbove = '\x18', kMoreBelow = '\x19';

// A list before it is laid out: a title, entries in two columns (a key and
// what it does, a part's start and its name), a closing note.
struct Entry {
    std::string left;
    std::string_view right;
};
struct Content {
    std::string_view title;
    std::vector<Entry> entries;
    std::string_view note;
};

// `text` in pieces of at most `width` characters, broken at spaces where it can.
std::vector<std::string_view> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string_view> out;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        out.push_back(text.substr(0, cut));
        text = text.substr(std::min(text.size(), cut + (text[cut] == ' ' ? 1 : 0)));
    }
    if (!text.empty() || out.empty()) out.push_back(text);
    return out;
}

struct Row {
    std::string text;
    std::optional<std::size_t> entry;
    bool lead = false;
};

std::size_t leftWidth(const Content& content) {
    std::size_t left_w = 0;
    for (const Entry& e : content.entries) left_w = std::max(left_w, e.left.size());
    return left_w;
}

// The rows under the title at `columns` characters a row: each entry's right
// column wrapped beside its left one (or under it), then a blank row and the
// note. `entry_rows`: each entry's first row.
std::vector<Row> rowsAt(const Content& content, std::size_t columns, std::vector<int>& entry_rows) {
    // Too narrow for the two columns, the right one goes under the left, indented.
    const bool stacked = columns < leftWidth(content) + 2 + kLeastBesideColumns;
    const std::size_t indent = stacked ? 2 : leftWidth(content) + 2;
    const std::size_t right_w = columns > indent ? columns - indent : 1;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < content.entries.size(); ++i) {
        entry_rows.push_back(int(rows.size()));
        std::string lead = content.entries[i].left;
        if (stacked) {
            rows.push_back({lead, i, true});
            lead.clear();
        }
        lead.resize(indent, ' ');
        for (std::string_view piece : wrapped(content.entries[i].right, right_w)) {
            rows.push_back({lead + std::string(piece), i});
            lead.assign(indent, ' ');
        }
    }
    if (!content.note.empty()) {
        rows.push_back({});
        for (std::string_view piece : wrapped(content.note, columns)) rows.push_back({std::string(piece), {}});
    }
    // Below the least picture the window allows, a row may still be too long: it is cut.
    for (Row& row : rows) row.text.resize(std::min(row.text.size(), columns));
    return rows;
}

std::size_t widest(const Content& content) {
    std::size_t right_w = 0;
    for (const Entry& e : content.entries) right_w = std::max(right_w, e.right.size());
    return std::max({leftWidth(content) + 2 + right_w, content.note.size(), content.title.size() + 4});
}

// The panel at `unit`: a character's width and a row's height around the rows
// where there is room, half that on a small picture.
ListView layoutAt(const Content& content, int width, int height, int unit, int scroll, bool& fits) {
    ListView v;
    v.unit = unit;
    v.line_h = 10 * unit;
    const int char_w = 8 * unit;
    const std::size_t widest_row = widest(content);
    int pad_x = char_w, pad_y = v.line_h;
    if (int(widest_row) * char_w + 2 * (pad_x + kMargin) > width) pad_x = pad_y = 4 * unit;
    const std::size_t columns =
        std::min(widest_row, std::size_t(std::max(1, (width - 2 * (pad_x + kMargin)) / char_w)));
    const std::vector<Row> rows = rowsAt(content, columns, v.entry_rows);
    // The title and a blank row, then the rows.
    const int room = std::max(0, (height - 2 * (pad_y + kMargin)) / v.line_h - 2);
    const int shown = std::min(room, int(rows.size()));
    fits = shown == int(rows.size()) &&
           (columns == widest_row || columns >= leftWidth(content) + 2 + kLeastWrapColumns);
    v.max_scroll = int(rows.size()) - shown;
    v.scroll = std::clamp(scroll, 0, v.max_scroll);
    const int w = int(columns) * char_w + 2 * pad_x, h = (shown + 2) * v.line_h + 2 * pad_y;
    v.x0 = std::max(kMargin, (width - w) / 2), v.y0 = std::max(kMargin, (height - h) / 2);
    v.x1 = std::min(width - kMargin, v.x0 + w), v.y1 = std::min(height - kMargin, v.y0 + h);
    const int x = v.x0 + pad_x;
    int y = v.y0 + pad_y;
    std::string title(content.title.substr(0, columns));
    if (v.max_scroll > 0 && columns >= title.size() + 3) {
        // Arrows at the title's right end say which way more rows lie.
        title.resize(columns - 2, ' ');
        title += v.scroll > 0 ? kMoreAbove : ' ';
        title += v.scroll < v.max_scroll ? kMoreBelow : ' ';
    }
    v.lines.push_back({x, y, std::move(title), {}});
    y += 2 * v.line_h;
    for (int i = v.scroll; i < v.scroll + shown; ++i, y += v.line_h) {
        const Row& row = rows[std::size_t(i)];
        v.lines.push_back({x, y, row.text, row.entry, row.lead});
    }
    return v;
}

// The largest unit, up to the one the picture's size gives the overlays, at
// which every row shows and the descriptions keep room; else one.
ListView layout(const Content& content, int width, int height, int scroll) {
    for (int unit = session::overlayUnit(width, height); unit > 1; --unit) {
        bool fits = false;
        ListView v = layoutAt(content, width, height, unit, scroll, fits);
        if (fits) return v;
    }
    bool fits = false;
    return layoutAt(content, width, height, 1, scroll, fits);
}

}  // namespace

ListView keyListView(int width, int height, int scroll) {
    Content content{"Keys", {}, session::kKeysNote};
    for (const session::KeyHelpLine& line : session::keyHelp()) content.entries.push_back({line.keys, line.what});
    return layout(content, width, height, scroll);
}

ListView partListView(int width, int height, const session::Course& course, int scroll) {
    Content content{"Parts", {}, {}};
    for (const session::CourseMark& mark : course.marks) {
        std::string number = mark.part >= 0 ? std::to_string(mark.part) : "-";
        if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
        std::string moment = session::formatMoment(mark.start_ms);
        moment.resize(std::max<std::size_t>(moment.size(), 5), ' ');
        content.entries.push_back({number + "  " + moment, mark.name});
    }
    return layout(content, width, height, scroll);
}

std::optional<std::size_t> entryAt(const ListView& view, int x, int y) {
    if (x < view.x0 || x >= view.x1) return std::nullopt;
    // A row is its line and the gap below it.
    for (const ListView::Line& line : view.lines) {
        if (line.entry && y >= line.y - view.unit && y < line.y - view.unit + view.line_h) return line.entry;
    }
    return std::nullopt;
}

void drawList(std::uint8_t* picture, int pitch, int width, int height, const ListView& view,
              std::optional<std::size_t> now, std::optional<std::size_t> under) {
    session::OverlayCanvas canvas(picture, pitch, width, height);
    canvas.darken(view.x0, view.y0, view.x1, view.y1);
    for (const ListView::Line& line : view.lines) {
        const session::Rgb colour = !line.entry ? (&line == &view.lines.front() ? kTitle : kText)
                                    : line.entry == under ? kUnder
                                    : line.entry == now   ? kNow
                                    : line.lead           ? kLead
                                                          : kText;
        canvas.text(line.x, line.y, view.unit, line.text, colour);
    }
}

void OverlayLists::draw(std::uint8_t* picture, int pitch, int width, int height, bool help,
                        const session::Course* parts, double now_ms, std::optional<std::pair<int, int>> pointer) {
    const Shown shown = help ? Shown::Keys : parts ? Shown::Parts : Shown::Nothing;
    const bool opens = shown != shown_;
    if (shown == Shown::Nothing) {
        shown_ = shown;
        return;
    }
    const session::CourseMark* mark = parts ? session::markAt(*parts, now_ms) : nullptr;
    const std::optional<std::size_t> now =
        mark ? std::optional<std::size_t>(std::size_t(mark - parts->marks.data())) : std::nullopt;
    if (opens || width != width_ || height != height_ || parts != course_ || scroll_ != view_.scroll) {
        auto view_at = [&](int scroll) {
            return shown == Shown::Keys ? keyListView(width, height, scroll)
                                        : partListView(width, height, *parts, scroll);
        };
        view_ = view_at(opens ? 0 : scroll_);
        if (opens && shown == Shown::Parts && now && view_.max_scroll > 0) {
            // The part playing in the middle of the rows shown.
            const int rows_shown = int(view_.lines.size()) - 1;
            view_ = view_at(view_.entry_rows[*now] - rows_shown / 2);
        }
        scroll_ = view_.scroll;
        shown_ = shown, width_ = width, height_ = height, course_ = parts;
    }
    if (shown == Shown::Keys) {
        drawList(picture, pitch, width, height, view_);
        return;
    }
    drawList(picture, pitch, width, height, view_, now,
             pointer ? entryAt(view_, pointer->first, pointer->second) : std::nullopt);
}

std::optional<std::size_t> OverlayLists::partAt(int x, int y) const {
    if (shown_ != Shown::Parts) return std::nullopt;
    return entryAt(view_, x, y);
}

}  // namespace host
