// The pictures that tools/paint writes at build time: each loads with the
// show's own loaders at the size and in the colours its part relies on, other
// readers (ImageMagick) decode the very same pixels, and the tool writes the
// same bytes on every run.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/pcx.h"
#include "support/machine_fixture.h"
#include "support/pcx_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Loaded {
    PcxSize size{};
    PcxPicture picture;
    std::array<std::array<int, 3>, 256> palette{};
};

Loaded load(const std::string& name, bool planar) {
    Loaded l;
    l.size = planar ? loadPcx16(name, l.picture) : loadPcx256(name, l.picture);
    for (int c = 0; c < 256; ++c)
        for (int i = 0; i < 3; ++i) l.palette[c][i] = DacPalette(c, i + 1);
    return l;
}

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

struct PictureCase {
    const char* name;
    bool planar;
    int minWidth, maxWidth, minHeight, maxHeight;
    std::function<bool(int)> colourAllowed;  // every pixel of the picture
    const char* why;
};

const std::vector<PictureCase>& pictureCases() {
    static const std::vector<PictureCase> cases = {
        {"PORGLE.PCX", false, 2, 285, 1, 200, [](int) { return true; }, "shown from column 35"},
        {"ARTDI012.PCX", true, 312, 320, 48, 48, [](int v) { return v <= 15; },
         "glyph sheet, 16 colours"},
        {"CREDITS.PCX", false, 2, 108, 200, 200, [](int v) { return v >= 16; },
         "0..15 show the font's colours"},
        {"OLDSKOOL.PCX", false, 2, 110, 1, 60, [](int v) { return v <= 191; },
         "DAC 0..191 show its palette"},
        {"ZB3THING.PCX", false, 52, 52, 200, 200, [](int v) { return inRange(v, 192, 223); },
         "DAC 192..223"},
        // The logo and the quote keep clear of 9 and 16..31, which the dot orbits
        // and the star zoom rewrite while this picture is their backdrop.
        {"DAZOZEZO.PCX", false, 2, 320, 1, 200,
         [](int v) { return v <= 95 && v != 9 && !inRange(v, 16, 31); },
         "survives the figure's palette"},
        {"RXQUOTE.PCX", false, 320, 320, 1, 200,
         [](int v) { return v <= 95 && v != 9 && !inRange(v, 16, 31); },
         "survives the figure's palette"},
        {"ZB3DUDE.PCX", false, 2, 160, 1, 200, [](int v) { return v >= 96; }, "DAC 96..255 only"},
        {"ZB3SM.PCX", false, 2, 63, 1, 44, [](int v) { return v != 1 && !inRange(v, 32, 63); },
         "1, 32..63 rewritten"},
        {"DOROR2.PCX", false, 320, 320, 200, 200, [](int v) { return v >= 64; },
         "0..63 blanked behind the morph"},
        {"BRIGHT.PCX", false, 2, 240, 1, 70, [](int) { return true; }, "only its 1s are used"},
        {"ZB3-4.PCX", false, 320, 320, 87, 200, [](int v) { return v <= 79; },
         "DAC 0..79 from its palette"},
        {"NOSOUND.PCX", false, 2, 320, 181, 200, [](int v) { return v >= 16; },
         "DAC 16..255 from its palette"},
        {"ZB3CIRC2.PCX", false, 320, 320, 200, 200, [](int v) { return inRange(v, 1, 239); },
         "DAC 1..239"},
    };
    return cases;
}

class PaintedPictures : public testing_support::MachineTest {};

TEST_F(PaintedPictures, EachLoadsWithItsSizeAndColours) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const Loaded l = load(c.name, c.planar);
        EXPECT_GE(l.size.width, c.minWidth);
        EXPECT_LE(l.size.width, c.maxWidth);
        EXPECT_EQ(l.size.width % 2, 0) << "even rows: no padding column reaches the screen";
        EXPECT_GE(l.size.height, c.minHeight);
        EXPECT_LE(l.size.height, c.maxHeight);
        int bad = 0;
        for (int y = 0; y < l.size.height; ++y)
            for (int x = 0; x < l.size.width; ++x)
                bad += c.colourAllowed(l.picture.at(x, y)) ? 0 : 1;
        EXPECT_EQ(bad, 0) << "pixels outside the colours allowed: " << c.why;
    }
}

int mostFrequent(const Loaded& l) {
    std::map<int, int> count;
    for (int y = 0; y < l.size.height; ++y)
        for (int x = 0; x < l.size.width; ++x) ++count[l.picture.at(x, y)];
    int best = -1;
    for (auto [v, n] : count)
        if (best < 0 || n > count[best]) best = v;
    return best;
}

// Colours that carry from one picture to the next: the credits wipe becomes the
// panel, the cover box fades from the same colour, the strip takes on its own
// colour before it appears, and the mosaic's fade dims the stamp's palette.
TEST_F(PaintedPictures, SharedColoursMatchAcrossTheParts) {
    const Loaded credits = load("CREDITS.PCX", false);
    const Loaded oldskool = load("OLDSKOOL.PCX", false);
    const Loaded strip = load("ZB3THING.PCX", false);
    EXPECT_EQ(mostFrequent(credits), 91);
    EXPECT_EQ(mostFrequent(strip), 199);
    EXPECT_EQ(credits.palette[91], oldskool.palette[91]);
    EXPECT_EQ(oldskool.palette[91], strip.palette[91]);
    EXPECT_EQ(oldskool.palette[0], (std::array<int, 3>{0, 0, 0}));

    const Loaded logo = load("DAZOZEZO.PCX", false);
    const Loaded quote = load("RXQUOTE.PCX", false);
    EXPECT_EQ(logo.palette, quote.palette) << "the logo is shown in the quote's palette";

    const Loaded door = load("DOROR2.PCX", false);
    const Loaded stamp = load("BRIGHT.PCX", false);
    EXPECT_EQ(door.palette, stamp.palette);
    int ones = 0;
    for (int y = 0; y < stamp.size.height; ++y)
        for (int x = 0; x < stamp.size.width; ++x) ones += stamp.picture.at(x, y) == 1;
    EXPECT_GT(ones, 100) << "the stamp is its pixels of value 1";
}

// The greetings ring shows columns 105 and up and pastes x 47..103, y 65..86 at
// (x + 84, y - 9) for the blink: the patch differs from the open eyes it covers
// only in the eyes, so it must not be empty nor a copy of them.
TEST_F(PaintedPictures, RingFigureHoldsTheFigureAndTheBlinkPatch) {
    const Loaded fig = load("ZB3-4.PCX", false);
    int figure = 0, patch = 0, changed = 0;
    for (int y = 1; y < fig.size.height; ++y)
        for (int x = 105; x < fig.size.width; ++x) figure += fig.picture.at(x, y) != 0;
    for (int y = 65; y <= 86; ++y)
        for (int x = 47; x <= 103; ++x) {
            patch += fig.picture.at(x, y) != 0;
            changed += fig.picture.at(x, y) != fig.picture.at(x + 84 + 55, y - 9);
        }
    EXPECT_GT(figure, 10000);
    EXPECT_EQ(patch, 57 * 22) << "the patch covers the face wholly";
    EXPECT_GT(changed, 60);
    for (int y = 0; y < fig.size.height; ++y) {
        for (int x = 0; x < 105; ++x) {
            if (!(inRange(x, 47, 103) && inRange(y, 65, 86))) {
                ASSERT_EQ(fig.picture.at(x, y), 0) << x << "," << y;
            }
        }
    }
}

// Every character of the show's texts has a glyph, the blank is empty, and no
// glyph spills out of its 11 x 11 block into the cell's unread first row and column.
TEST_F(PaintedPictures, GlyphSheetHoldsEveryCharacterTheTextsUse) {
    const Loaded sheet = load("ARTDI012.PCX", true);
    std::string needed = ".,;:!?'\"-()/&+*=#";
    for (char c = 'A'; c <= 'Z'; ++c) needed += c;
    for (char c = 'a'; c <= 'z'; ++c) needed += c;
    for (char c = '0'; c <= '9'; ++c) needed += c;
    auto ink = [&](char c) {
        int k = (unsigned char)c - 32, sx = 12 * (k % 26) + 1, sy = 12 * (k / 26) + 1, n = 0;
        for (int r = 0; r < 11; ++r)
            for (int x = 0; x < 11; ++x) n += sheet.picture.at(sx + x, sy + r) != 0;
        return n;
    };
    EXPECT_EQ(ink(' '), 0);
    for (char c : needed) EXPECT_GT(ink(c), 4) << "no glyph for '" << c << "'";
    for (int k = 0; k < 104; ++k) {
        const int cx = 12 * (k % 26), cy = 12 * (k / 26);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(sheet.picture.at(cx + i, cy), 0) << "cell " << k;
            EXPECT_EQ(sheet.picture.at(cx, cy + i), 0) << "cell " << k;
        }
    }
}

// The ring turns each glyph column into a spoke and shifts neighbouring
// columns by up to two rows, so a stroke one pixel wide falls apart into dots:
// stems span two columns (a wide letter's middle strokes excepted, at most two
// pixels a glyph), capitals' and digits' bars two rows, and every stroke pixel
// is at least half as bright as white against the black of colour 0. Colour 1
// is the dark outline round the strokes.
TEST_F(PaintedPictures, GlyphStrokesAreTwoPixelsAndBright) {
    const Loaded sheet = load("ARTDI012.PCX", true);
    for (int code = 33; code <= 126; ++code) {
        const char c = char(code);
        SCOPED_TRACE(std::string("glyph '") + c + "'");
        const int k = code - 32, sx = 12 * (k % 26) + 1, sy = 12 * (k / 26) + 1;
        auto stroke = [&](int r, int x) {
            return r >= 0 && x >= 0 && r < 11 && x < 11 && sheet.picture.at(sx + x, sy + r) > 1;
        };
        int dim = 0, aloneInRow = 0, aloneInColumn = 0;
        for (int r = 0; r < 11; ++r)
            for (int x = 0; x < 11; ++x) {
                if (!stroke(r, x)) continue;
                const auto& rgb = sheet.palette[sheet.picture.at(sx + x, sy + r)];
                dim += 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] < 1000 * 63 / 2;
                aloneInRow += !stroke(r, x - 1) && !stroke(r, x + 1);
                aloneInColumn += !stroke(r - 1, x) && !stroke(r + 1, x);
            }
        EXPECT_EQ(dim, 0) << "stroke pixels darker than half of white";
        if (!std::isalnum((unsigned char)c)) continue;
        EXPECT_LE(aloneInRow, 2);
        if (std::isupper((unsigned char)c) || std::isdigit((unsigned char)c)) {
            EXPECT_LE(aloneInColumn, 2);
        }
    }
}

// The message screen shows the picture from (100, 10) and nine message lines
// at rows 40 to 154 whose opaque cells would cut through whatever lies behind
// them: the picture is plain white (colour 1) down to the ninth line; the
// peeking mascot (colours 100..178) and the pale seal (2..41) lie below it.
TEST_F(PaintedPictures, MessagePictureIsWhiteBehindEveryMessageLine) {
    const Loaded pic = load("ZB3CIRC2.PCX", false);
    const int ninthLineTop = 13 * 9 + 27, lastLineRow = ninthLineTop + 10, pictureTop = 10;
    int behindText = 0, figure = 0, seal = 0;
    for (int y = 0; y < pic.size.height; ++y)
        for (int x = 0; x < pic.size.width; ++x) {
            const int colour = pic.picture.at(x, y);
            figure += inRange(colour, 100, 178);
            seal += inRange(colour, 2, 41);
            behindText += colour != 1 && y + pictureTop <= lastLineRow;
        }
    EXPECT_GT(figure, 1000);
    EXPECT_GT(seal, 200);
    EXPECT_EQ(behindText, 0);
}

// Letters a reader must tell apart at 1x. In the six-row x-height e keeps its
// one counter in the upper half and opens below, a keeps its one counter in
// the lower half and opens above (drawn alike, "released" read "ralaasad");
// l turns a foot at the baseline where I and | are one straight bar.
TEST_F(PaintedPictures, GlyphsReadersMustTellApartDiffer) {
    const Loaded sheet = load("ARTDI012.PCX", true);
    auto stroke = [&](char c, int r, int x) {
        const int k = c - 32, sx = 12 * (k % 26) + 1, sy = 12 * (k / 26) + 1;
        return r >= 0 && x >= 0 && r < 11 && x < 11 && sheet.picture.at(sx + x, sy + r) > 1;
    };
    // The rows of each counter: blank pixels that no 4-connected path of blanks
    // joins to the edge of the glyph.
    auto counters = [&](char c) {
        std::array<std::array<int, 11>, 11> region{};  // 0 unvisited, 1 outside, 2.. counters
        std::vector<std::pair<int, int>> rows;  // per counter: its top and bottom row
        int next = 2;
        for (int r0 = 0; r0 < 11; ++r0)
            for (int x0 = 0; x0 < 11; ++x0) {
                if (stroke(c, r0, x0) || region[r0][x0]) continue;
                std::vector<std::pair<int, int>> todo{{r0, x0}}, seen;
                region[r0][x0] = -1;
                bool outside = false;
                while (!todo.empty()) {
                    const auto [r, x] = todo.back();
                    todo.pop_back();
                    seen.push_back({r, x});
                    for (const auto& [dr, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nr = r + dr, nx = x + dx;
                        if (nr < 0 || nx < 0 || nr >= 11 || nx >= 11) outside = true;
                        else if (!stroke(c, nr, nx) && !region[nr][nx]) region[nr][nx] = -1, todo.push_back({nr, nx});
                    }
                }
                int top = 11, bottom = -1;
                for (const auto& [r, x] : seen) {
                    region[r][x] = outside ? 1 : next;
                    top = std::min(top, r), bottom = std::max(bottom, r);
                }
                if (!outside) rows.push_back({top, bottom}), ++next;
            }
        return rows;
    };
    // The x-height: the rows of x.
    int xTop = 11, xBottom = -1;
    for (int r = 0; r < 11; ++r)
        for (int x = 0; x < 11; ++x)
            if (stroke('x', r, x)) xTop = std::min(xTop, r), xBottom = std::max(xBottom, r);
    const double middle = (xTop + xBottom) / 2.0;
    const auto e = counters('e'), a = counters('a');
    ASSERT_EQ(e.size(), 1u) << "e has " << e.size() << " counters";
    ASSERT_EQ(a.size(), 1u) << "a has " << a.size() << " counters";
    EXPECT_LT(e[0].second, middle) << "e's counter is not in its upper half";
    EXPECT_GT(a[0].first, middle) << "a's counter is not in its lower half";

    // How wide the glyph's lowest stroke row is against its row 5, in its stem.
    auto footAgainstStem = [&](char c) {
        int bottom = 0;
        for (int r = 0; r < 11; ++r)
            for (int x = 0; x < 11; ++x)
                if (stroke(c, r, x)) bottom = r;
        int foot = 0, stem = 0;
        for (int x = 0; x < 11; ++x) foot += stroke(c, bottom, x), stem += stroke(c, 5, x);
        return foot - stem;
    };
    for (char bar : {'I', '|'}) EXPECT_EQ(footAgainstStem(bar), 0) << bar;
    EXPECT_GT(footAgainstStem('l'), 0) << "l has no foot";
}

// ImageMagick's decode of every file, compared pixel by pixel through the
// file's own palette with the indices the show's loaders produce.
TEST_F(PaintedPictures, ImageMagickDecodesTheSamePixels) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick missing";
    testing_support::TempDir tmp;
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const Loaded l = load(c.name, c.planar);
        const std::vector<std::uint8_t> file = readBytes(fs::path(DEMO_ASSET_DIR) / c.name);
        ASSERT_GE(file.size(), 128u + 768u);
        const std::uint8_t* palette = c.planar ? &file[16] : &file[file.size() - 768];
        const fs::path rgb = tmp.path() / "out.rgb";
        const std::string cmd = "convert " + (fs::path(DEMO_ASSET_DIR) / c.name).string() +
                                " -depth 8 rgb:" + rgb.string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::vector<std::uint8_t> decoded = readBytes(rgb);
        ASSERT_EQ(decoded.size(), std::size_t(l.size.width) * l.size.height * 3);
        int mismatches = 0;
        for (int y = 0; y < l.size.height; ++y)
            for (int x = 0; x < l.size.width; ++x) {
                const int v = l.picture.at(x, y);
                const std::uint8_t* got = &decoded[(std::size_t(y) * l.size.width + x) * 3];
                for (int i = 0; i < 3; ++i) mismatches += got[i] != palette[3 * v + i];
            }
        EXPECT_EQ(mismatches, 0);
        // The loaders' palette is the file's, on the DAC's 6-bit scale.
        for (int e = 0; e < (c.planar ? 16 : 256); ++e)
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(l.palette[e][i], palette[3 * e + i] / 4) << "entry " << e;
    }
}

TEST(PaintTool, WritesTheSameBytesOnEveryRun) {
    const fs::path paint = fs::path(DEMO_BINARY).parent_path() / "paint";
    ASSERT_TRUE(fs::exists(paint)) << paint;
    testing_support::TempDir first, second;
    ASSERT_EQ(std::system((paint.string() + " " + first.path().string()).c_str()), 0);
    ASSERT_EQ(std::system((paint.string() + " " + second.path().string()).c_str()), 0);
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> a = readBytes(first.path() / c.name);
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, readBytes(second.path() / c.name));
        EXPECT_EQ(a, readBytes(fs::path(DEMO_ASSET_DIR) / c.name))
            << "the build's copy is the same";
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(first.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, pictureCases().size());
}

// What a command prints on its standard output.
std::string outputOf(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The icons: a rounded tile at each size the desktop asks for, clear at its
// corners and opaque inside, each the rendering of the one SVG paint --icons
// draws (a drawing without the emblem or without the sky differs from it by
// 0.14 or more).
TEST(PaintTool, IconsAreTilesAtEverySizeRenderedFromTheOneSvg) {
    if (std::system("command -v convert >/dev/null && command -v rsvg-convert >/dev/null") != 0)
        GTEST_SKIP() << "ImageMagick or rsvg-convert missing";
    const fs::path paint = fs::path(DEMO_BINARY).parent_path() / "paint";
    const fs::path built = fs::path(DEMO_BINARY).parent_path().parent_path() / "package" / "icons";
    testing_support::TempDir dir;
    ASSERT_EQ(std::system((paint.string() + " --icons " + dir.path().string()).c_str()), 0);
    const fs::path svg = dir.path() / "scalable.svg";
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const fs::path png = built / (n + "x" + n + ".png"), drawn = dir.path() / (n + ".png");
        SCOPED_TRACE(png.filename().string());
        EXPECT_EQ(outputOf("convert " + png.string() +
                           " -format '%w %h %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:"),
                  n + " " + n + " 0 1");
        ASSERT_EQ(std::system(("rsvg-convert -w " + n + " -h " + n + " " + svg.string() + " -o " + drawn.string()).c_str()), 0);
        const std::string mae = outputOf("compare -metric MAE " + png.string() + " " + drawn.string() + " null: 2>&1");
        const std::size_t open = mae.find('(');
        ASSERT_NE(open, std::string::npos) << mae;
        EXPECT_LT(std::atof(mae.c_str() + open + 1), 0.01) << mae;
    }
}

// paint --previews: a scene is the show's own screen at that moment, as the
// program's --final writes it, enlarged three times (the meter in colour, the
// silent screen with the band it draws over its picture).
TEST(PaintTool, ScenePreviewsAreTheShowsOwnScreens) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick missing";
    const fs::path paint = fs::path(DEMO_BINARY).parent_path() / "paint";
    testing_support::TempDir dir;
    ASSERT_EQ(std::system((paint.string() + " --previews " + dir.path().string()).c_str()), 0);
    struct Case {
        const char* scene;
        const char* command_tail;
        const char* at_s;
    };
    for (const Case& c :
         {Case{"scene-meter", "WARP A", "8"}, Case{"scene-silent", "NOSOUND", "20"}}) {
        SCOPED_TRACE(c.scene);
        const fs::path final_png = dir.path() / "final.png";
        ASSERT_EQ(std::system(("cd " + dir.path().string() + " && " + std::string(DEMO_BINARY) +
                               " --headless --final final.png --until " + c.at_s + " " +
                               c.command_tail + " >/dev/null")
                                  .c_str()),
                  0);
        const fs::path scene = dir.path() / (std::string(c.scene) + ".png");
        EXPECT_EQ(outputOf("convert " + scene.string() + " -format '%w %h' info:"), "960 600");
        EXPECT_EQ(outputOf("convert " + scene.string() +
                           " -filter point -resize 320x200 png:- | compare -metric AE - " +
                           final_png.string() + " null: 2>&1"),
                  "0");
    }
}

}  // namespace
