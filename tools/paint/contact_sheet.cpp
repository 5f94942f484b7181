/*
 * Lays out pictures and show screens on one image and writes it as a PNG. The sheet's height is
 * summed first from the row heights, and drawing then walks down with the same numbers, so a
 * change to the spacing in one place must be made in the other. Each picture becomes a tile with
 * its enlarged pixels, labels and palette, and the screens follow in a tighter grid. Text
 * everywhere goes through one label routine that blends a coverage mask onto the sheet.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lettering.h"

namespace paint {
namespace {

constexpr int kScale = 2;
// Horizontal room for a tile: a picture 320 wide takes 640 at this scale, which leaves 40 spare.
constexpr int kTileWidth = 680;
constexpr int kMargin = 20;
constexpr int kColumns = 2;
constexpr int kSwatchW = 5, kSwatchH = 10;

std::array<bool, 256> usedEntries(const IndexedImage& image) {
    std::array<bool, 256> used{};
    for (std::uint8_t v : image.pixels) used[v] = true;
    return used;
}

int tileHeight(const Picture& p) {
    // The 143 must hold all that drawTile puts below the picture: swatches start 89 down (24 + 33
    // + 32) and the second row's ticks end at 116, leaving 26 rows free.
    return p.image.height * kScale + 143;
}

void drawTile(RgbImage& sheet, const Picture& p, int x0, int y0) {
    const IndexedImage& img = p.image;
    const int limit = p.planar ? 16 : 256;
    // Frame, then the picture enlarged.
    sheet.fillRect(x0 - 2, y0 - 2, x0 + img.width * kScale + 1, y0 + img.height * kScale + 1, 70,
                   70, 78);
    for (int y = 0; y < img.height * kScale; ++y)
        for (int x = 0; x < img.width * kScale; ++x) {
            // Integer division repeats each source pixel as a kScale square block, so the
            // enlargement stays sharp.
            Rgb6 c = img.palette[img.at(x / kScale, y / kScale)];
            sheet.set(x0 + x, y0 + y, to8bit(c.r), to8bit(c.g), to8bit(c.b));
        }
    int y = y0 + img.height * kScale + 24;
    drawLabel(sheet, p.name, x0, y, 17, true, 240, 236, 220);
    const std::string size = std::to_string(img.width) + " x " + std::to_string(img.height) +
                             (p.planar ? ", 16 colours in 4 planes" : ", 256-colour palette");
    drawLabel(sheet, size, x0 + 160, y, 13, false, 200, 200, 210);
    drawLabel(sheet, p.role, x0, y + 19, 13, false, 170, 176, 196);
    // The ranges in use, wrapped at a comma to the tile's width.
    std::string ranges = "pixels use " + usedRanges(img);
    int lines = 0;
    while (!ranges.empty() && lines < 2) {
        std::size_t cut = ranges.size();
        // Cuts after the last comma that starts at or before position 100. The comma stays on this
        // line, and the rest skips the space and gets an indent.
        if (cut > 100) cut = ranges.rfind(", ", 100) + 1;
        drawLabel(sheet, ranges.substr(0, cut), x0, y + 37 + 15 * lines++, 12, false, 150, 156,
                  176);
        ranges = cut < ranges.size() ? "    " + ranges.substr(cut + 1) : "";
        // Only two lines are drawn, so a remainder that is still too long is shortened at a comma
        // and marked with dots.
        if (lines == 1 && ranges.size() > 100)
            ranges = ranges.substr(0, ranges.rfind(", ", 96) + 1) + " ...";
    }
    // A fixed step, whether one or two lines of ranges were drawn, so the palette keeps its place
    // in the tile.
    y += 33;
    // The palette: two rows of 128 swatches, a tick under every entry in use.
    const std::array<bool, 256> used = usedEntries(img);
    const int py = y + 32;
    for (int i = 0; i < limit; ++i) {
        // Both layouts span 640 pixels: 16 swatches of 40, or 128 of 5.
        int per = p.planar ? 16 : 128;
        int w = p.planar ? kSwatchW * 8 : kSwatchW;
        // Entry 130 of a 256-colour palette falls in column 2 of row 1, at x0 + 10 and py + 15.
        int sx = x0 + (i % per) * w, sy = py + (i / per) * (kSwatchH + 5);
        Rgb6 c = img.palette[i];
        sheet.fillRect(sx, sy, sx + w - 1, sy + kSwatchH - 1, to8bit(c.r), to8bit(c.g),
                       to8bit(c.b));
        if (used[i])
            sheet.fillRect(sx, sy + kSwatchH + 1, sx + w - 1, sy + kSwatchH + 2, 255, 255, 255);
    }
}

}  // namespace

std::string usedRanges(const IndexedImage& image) {
    const std::array<bool, 256> used = usedEntries(image);
    std::string out;
    // The loop steps itself: past one unused entry, or past a whole run. Entries 3, 5, 6 and 7
    // give "3, 5..7", and an image without pixels gives an empty string.
    for (int i = 0; i < 256;) {
        if (!used[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < 256 && used[j + 1]) ++j;
        if (!out.empty()) out += ", ";
        out += j == i ? std::to_string(i) : std::to_string(i) + ".." + std::to_string(j);
        i = j + 1;
    }
    return out;
}

void drawLabel(RgbImage& image, const std::string& text, int x, int y, float size, bool bold,
               std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TextStyle style{bold ? Face::SansBold : Face::Sans, size};
    // The mask is a little larger than the text so that soft edges and descenders fit: at size 20
    // it is 32 high with the baseline 24 down, leaving 8 rows below.
    const int w = int(std::ceil(textWidth(text, style))) + 4, h = int(size * 1.6f);
    const int top = y - int(size * 1.2f);
    // The text starts at column 1 of the mask, and the blend below starts at x - 1, so the two
    // cancel and the label begins at x.
    Mask mask = fill(textPath(text, style, 1, float(y - top)), w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) image.blend(x - 1 + i, top + j, r, g, b, mask.at(i, j));
}

void writeContactSheet(const std::vector<Picture>& pictures, const std::vector<Scene>& scenes,
                       const std::string& path) {
    std::vector<int> rowHeights;
    for (std::size_t i = 0; i < pictures.size(); i += kColumns) {
        int h = 0;
        // The bound lets an odd last picture form a row alone. A row is as high as its tallest
        // tile.
        for (std::size_t j = i; j < std::min(pictures.size(), i + kColumns); ++j)
            h = std::max(h, tileHeight(pictures[j]));
        rowHeights.push_back(h + kMargin);
    }
    const int width = kMargin + kColumns * (kTileWidth + kMargin);
    // With a width of 1420 this gives 1400 / 340 = 4 columns.
    const int sceneColumns = (width - kMargin) / (320 + kMargin);
    // Rounds up, so 9 scenes in 4 columns take 3 rows, and no scenes take none.
    const int sceneRows = int((scenes.size() + sceneColumns - 1) / sceneColumns);
    int height = 70 + 50 + sceneRows * (200 + 40);
    for (int h : rowHeights) height += h;
    RgbImage sheet(width, height, 22, 22, 28);
    drawLabel(sheet, "demo - the pictures of the show", kMargin, 40, 24, true, 250, 246, 230);
    int y = 70;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        int col = int(i % kColumns);
        drawTile(sheet, pictures[i], kMargin + col * (kTileWidth + kMargin), y);
        // Moves down only once a row is full or the pictures run out, so tiles in a row share
        // their top and y ends where the rows' summed heights do.
        if (col == kColumns - 1 || i + 1 == pictures.size()) y += rowHeights[i / kColumns];
    }
    drawLabel(sheet, "in the show", kMargin, y + 24, 20, true, 250, 246, 230);
    y += 50;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const int x0 = kMargin + int(i % sceneColumns) * (320 + kMargin);
        // The grid assumes screens of 320 x 200. The 40 below each one holds the caption, whose
        // baseline is 18 under the screen.
        const int y0 = y + int(i / sceneColumns) * (200 + 40);
        const RgbImage& img = scenes[i].image;
        for (int py = 0; py < img.height; ++py)
            for (int px = 0; px < img.width; ++px) {
                const std::uint8_t* c = &img.rgb[(std::size_t(py) * img.width + px) * 3];
                sheet.set(x0 + px, y0 + py, c[0], c[1], c[2]);
            }
        drawLabel(sheet, scenes[i].caption, x0, y0 + 218, 12, false, 170, 176, 196);
    }
    writePng(path, sheet);
}

}  // namespace paint
