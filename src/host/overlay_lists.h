#pragma once
// The window's two lists over the picture, drawn as the timeline is (never
// into the machine's screen): every host key and what it does, and the parts
// of the course with their start times, the one playing marked and a click
// on one going there. Each fits the picture it is drawn over: the largest
// font that shows the whole list, the descriptions wrapped to the width, and
// on a picture too small for all its lines, the lines that fit, scrolled by
// the mouse wheel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/course/course.h"
#include "session/options.h"

namespace host {

// The least window, which the window keeps to: the lists are made for the
// pictures of this size of window on (at least 266 x 198).
inline constexpr session::Size kLeastWindow{320, 200};

// A list laid out over a picture: its panel and the lines shown in it.
struct ListView {
    struct Line {
        int x, y;
        std::string text;
        std::optional<std::size_t> entry;  // the key or part it tells of; none for the title and note
        bool lead = false;                 // only the entry's key (or start), its text below it
    };
    int unit = 1;  // output pixels per font pixel
    int line_h = 10;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the panel
    std::vector<Line> lines;
    int scroll = 0;      // rows scrolled off the top, within 0..max_scroll
    int max_scroll = 0;  // 0: every row shows
    std::vector<int> entry_rows;  // each entry's first row in the whole list
};

// The lists over a `width` x `height` picture, `scroll` rows down (clamped).
ListView keyListView(int width, int height, int scroll);
ListView partListView(int width, int height, const session::Course& course, int scroll);
// The entry (a part of the part list) whose row is at x, y; nothing off the rows.
std::optional<std::size_t> entryAt(const ListView& view, int x, int y);

// Draws a view over a picture of B, G, R, 0 bytes, rows `pitch` bytes apart:
// the part list's playing part (`now`) and the one under the pointer marked.
void drawList(std::uint8_t* picture, int pitch, int width, int height, const ListView& view,
              std::optional<std::size_t> now = std::nullopt,
              std::optional<std::size_t> under = std::nullopt);

// The window's list as shown: laid out again only when the picture's size,
// the list or its scroll changes.
class OverlayLists {
  public:
    // Draws the key list (`help`) or the part list of `parts`, if either shows;
    // `pointer`: where the pointer is in the picture. A list opens at its top,
    // the part list where it shows the part playing.
    void draw(std::uint8_t* picture, int pitch, int width, int height, bool help, const session::Course* parts,
              double now_ms, std::optional<std::pair<int, int>> pointer);
    // The part whose row is at x, y of the part list as last drawn.
    std::optional<std::size_t> partAt(int x, int y) const;
    // The mouse wheel over a list: `rows` down (negative: up).
    void scroll(int rows) { scroll_ += rows; }

  private:
    enum class Shown { Nothing, Keys, Parts };
    Shown shown_ = Shown::Nothing;
    int width_ = 0, height_ = 0, scroll_ = 0;
    const session::Course* course_ = nullptr;
    ListView view_;
};

}  // namespace host
