#include "scene_previews.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "png_writer.h"

namespace paint {
namespace {

constexpr int kW = 320, kH = 200;

// A mode-13h screen: pixel indices and the DAC they are shown through.
struct Screen {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kW * kH, 0);
    Palette dac{};

    std::uint8_t& at(int x, int y) { return px[std::size_t(y) * kW + x]; }
    void put(int x, int y, std::uint8_t v) {
        if (x >= 0 && y >= 0 && x < kW && y < kH) at(x, y) = v;
    }
};

const Picture& find(const std::vector<Picture>& pictures, std::string_view name) {
    for (const Picture& p : pictures)
        if (p.name == name) return p;
    throw std::runtime_error("no picture " + std::string(name));
}

void drawText(Screen& s, const IndexedImage& sheet, std::string_view text, int x, int y, int add) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int k = (unsigned char)text[i] - 32;
        int sx = 12 * (k % 26) + 1, sy = 12 * (k / 26) + 1;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c)
                s.put(x + 11 * int(i) + c, y + r, std::uint8_t(sheet.at(sx + c, sy + r) + add));
    }
}

RgbImage toImage(const Screen& s) {
    RgbImage img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb6 c = s.dac[s.px[std::size_t(y) * kW + x]];
            img.set(x, y, to8bit(c.r), to8bit(c.g), to8bit(c.b));
        }
    return img;
}

RgbImage enlarge(const RgbImage& image, int scale) {
    RgbImage out(image.width * scale, image.height * scale);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p =
                &image.rgb[(std::size_t(y / scale) * image.width + x / scale) * 3];
            out.set(x, y, p[0], p[1], p[2]);
        }
    return out;
}

std::uint8_t invertGreen(std::uint8_t g) {
    return std::uint8_t(std::nearbyint(63 - g / 3.0));
}

void textSamples(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& sheet = find(pictures, "ARTDI012.PCX").image;
    Screen s;
    // Black screen as the credits, the ring and the roll show the sheet.
    for (int i = 0; i < 16; ++i) s.dac[i] = sheet.palette[i];
    drawText(s, sheet, "      coding", 80, 10, 0);
    drawText(s, sheet, "  Now that we got your", 0, 30, 0);
    drawText(s, sheet, "attention, let's scroll", 0, 43, 0);
    drawText(s, sheet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 56, 0);
    drawText(s, sheet, "abcdefghijklmnopqrstuvwxyz", 0, 69, 0);
    drawText(s, sheet, "0123456789 .,;:!?'\"-()/&+*=#", 0, 82, 0);
    // The silent screen's band: white behind, green reworked, 14 and 15 the mode's own.
    for (int i = 1; i <= 13; ++i) {
        Rgb6 c = sheet.palette[i];
        s.dac[100 + i] = {c.r, invertGreen(c.g), c.b};
    }
    s.dac[100] = {63, 63, 63};
    s.dac[114] = {63, 63, 21};
    s.dac[115] = {63, 63, 63};
    drawText(s, sheet, "Welcome to the NOSOUND part", 0, 100, 100);
    drawText(s, sheet, "Enjoy the silence! :)", 0, 111, 100);
    // The message screen: white, red and blue inverted.
    for (int i = 1; i <= 14; ++i) {
        Rgb6 c = sheet.palette[i];
        s.dac[140 + i] = {std::uint8_t(63 - c.r), invertGreen(c.g), std::uint8_t(63 - c.b)};
    }
    s.dac[140] = s.dac[155] = {63, 63, 63};
    for (int y = 125; y < 200; ++y)
        for (int x = 0; x < kW; ++x) s.at(x, y) = 140;
    drawText(s, sheet, "Message for: ", 94, 128, 140);
    drawText(s, sheet, "Kerfuffle / Team Zero", 5, 143, 140);
    drawText(s, sheet, "Hey you! Thanks for the", 5, 160, 140);
    drawText(s, sheet, "tunes and the late nights.", 5, 173, 140);
    out.push_back({"text", "the glyph sheet on black, in the silent band and on the message screen",
                   toImage(s)});
}

// Logo under the quote, then the figure's rows over both; DAC 0..95 from the
// quote, 96..255 from the figure.
void dissolveScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& logo = find(pictures, "DAZOZEZO.PCX").image;
    const IndexedImage& quote = find(pictures, "RXQUOTE.PCX").image;
    const IndexedImage& figure = find(pictures, "ZB3DUDE.PCX").image;
    Screen s;
    for (int i = 0; i < 256; ++i) s.dac[i] = i < 96 ? quote.palette[i] : figure.palette[i];
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x) {
            s.at(x, y) = logo.at(x, y);
            if (y < quote.height && quote.at(x, y) != 0) s.at(x, y) = quote.at(x, y);
        }
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x) s.at(x, y) = figure.at(x, y);
    out.push_back({"scene-dissolve", "picture dissolves: logo, quote and figure", toImage(s)});
}

// The greetings ring: glyph colours as 80..95 round (158, 90), the figure over
// them from column 105 shown 55 to the left; the second frame blinks.
void ringScene(const std::vector<Picture>& pictures, std::vector<Scene>& out, bool blink) {
    const IndexedImage& sheet = find(pictures, "ARTDI012.PCX").image;
    const IndexedImage& fig = find(pictures, "ZB3-4.PCX").image;
    Screen s;
    for (int i = 0; i < 80; ++i) s.dac[i] = fig.palette[i];
    for (int i = 0; i < 16; ++i) s.dac[80 + i] = sheet.palette[i];
    const std::string window = "Now that we got your attentio";
    const float f = 0.1f, A = 8, B = 5, x0 = 108, y0 = 40;
    for (int i = 0; i < 30 && i < int(window.size()); ++i) {
        int k = (unsigned char)window[i] - 32;
        int gx0 = 12 * (k % 26) + 1, gy0 = 12 * (k / 26) + 1;
        for (int g = 0; g <= 10; ++g) {
            float u = 12.0f * i + x0 + g;
            float v = std::nearbyint(y0 + std::sin(u / 6 - f * A) * B);
            float th = u / 60 - f;
            for (int h = 0; h <= 10; ++h) {
                float r = v - (y0 + h) + 70;
                s.put(int(std::nearbyint(x0 + 50 + r * std::cos(th))),
                      int(std::nearbyint(y0 + 50 + r * std::sin(th))),
                      std::uint8_t(sheet.at(gx0 + g, gy0 + h) + 80));
            }
        }
    }
    for (int y = 1; y < fig.height; ++y)
        for (int x = 105; x < fig.width; ++x)
            if (fig.at(x, y)) s.put(x - 55, y, fig.at(x, y));
    if (blink)
        for (int y = 65; y <= 86; ++y)
            for (int x = 47; x <= 103; ++x) s.put(x + 84, y - 9, fig.at(x, y));
    out.push_back({blink ? "scene-ring-blink" : "scene-ring",
                   blink ? "greetings ring, blinking" : "greetings ring", toImage(s)});
}

void line(Screen& s, int x0, int y0, int x1, int y1, std::uint8_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1,
        sy = y0 < y1 ? 1 : -1, e = dx + dy;
    for (int n = 0; n < 4000; ++n) {
        s.put(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * e;
        if (e2 >= dy) e += dy, x0 += sx;
        if (e2 <= dx) e += dx, y0 += sy;
    }
}

// The line fan's backdrop in its first phase: the emblem strip, the torn field
// in colour 1, the notch, and one frame of the fan in 32..63.
void fanScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& pic = find(pictures, "ZB3SM.PCX").image;
    Screen s;
    s.dac = pic.palette;
    for (int y = 5; y <= pic.height - 5; ++y)
        for (int x = 15; x <= pic.width - 15; ++x) s.put(x - 15, y + 160, pic.at(x, y));
    const float edge[][2] = {{50, 0}, {42, 70}, {46, 100}, {33, 135}, {43, 150}, {50, 199}};
    for (int y = 0; y < 200; ++y) {
        float ex = 50;
        for (int i = 0; i + 1 < 6; ++i)
            if (y >= edge[i][1] && y <= edge[i + 1][1])
                ex = edge[i][0] + (edge[i + 1][0] - edge[i][0]) * (y - edge[i][1]) /
                                      (edge[i + 1][1] - edge[i][1]);
        float notch =
            y < 40 || y > 130 ? 320 : (y <= 100 ? 320 - (y - 40) / 6.0f : 310 + (y - 100) / 3.0f);
        for (int x = int(ex); x < 320; ++x) s.at(x, y) = x >= notch ? 0 : 1;
    }
    s.dac[1] = {50, 30, 30};
    for (int k = 32; k < 64; ++k) s.dac[k] = {std::uint8_t(k), 0, std::uint8_t(95 - k)};
    const float p = 1.1f;
    for (float a = 0; a <= 3.14f; a += 0.04f) {
        float c = 80 * std::cos(p + a), sn = 80 * std::sin(p + a),
              w = std::atan(a) * std::sin(p) * 50;
        line(s, int(std::nearbyint(160 - c + w)), int(std::nearbyint(100 + sn + w)),
             int(std::nearbyint(160 + c + w)), int(std::nearbyint(100 - sn + w)),
             std::uint8_t(std::nearbyint(10 * a + 32)));
    }
    out.push_back(
        {"scene-fan", "line fan over the torn field, emblem at the bottom left", toImage(s)});
}

// The mosaic part after the stamp, with the meter at level 40 and everything
// but colours 0 and 1 dimmed to 40/63; and the morph's backdrop.
void mosaicScenes(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& pic = find(pictures, "DOROR2.PCX").image;
    const IndexedImage& stamp = find(pictures, "BRIGHT.PCX").image;
    Screen s;
    for (int i = 0; i < 256; ++i) {
        Rgb6 c = stamp.palette[i];
        auto dim = [](std::uint8_t v, int level) {
            return std::uint8_t(std::nearbyint(v * level / 63.0));
        };
        s.dac[i] = i < 2 ? c : Rgb6{dim(c.r, 40), dim(c.g, 40), dim(c.b, 40)};
    }
    s.px = pic.pixels;
    for (int y = 0; y < stamp.height; ++y)
        for (int x = 0; x < stamp.width; ++x)
            if (stamp.at(x, y) == 1) s.put(80 + x, 130 + y, 1);
    for (int i = 1; i <= 16; ++i)
        for (int y = 175; y <= 190; ++y)
            for (int x = 8 * i + 75; x <= 8 * i + 80; ++x) s.put(x, y, i <= 10 ? 1 : 0);
    out.push_back({"scene-meter", "mosaic picture with stamp and meter, dimming", toImage(s)});
    // The morph: pixels below 64 blanked, 0..63 a grey ramp, the rest at 29/63.
    for (int i = 0; i < 256; ++i) {
        Rgb6 c = stamp.palette[i];
        auto dim = [](std::uint8_t v) { return std::uint8_t(std::nearbyint(v * 29 / 63.0)); };
        s.dac[i] = i < 64 ? Rgb6{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)}
                          : Rgb6{dim(c.r), dim(c.g), dim(c.b)};
    }
    s.px = pic.pixels;
    for (std::uint8_t& v : s.px)
        if (v < 64) v = 0;
    for (int j = 30; j >= 1; --j)
        for (int i = 0; i < 24; ++i) {
            float a0 = 6.2832f * i / 24, a1 = 6.2832f * (i + 1) / 24, r = 80 - j * 1.2f;
            line(s, int(160 + r * std::cos(a0)), int(100 + r * std::sin(a0)),
                 int(160 + r * std::cos(a1)), int(100 + r * std::sin(a1)),
                 std::uint8_t(63 - 2 * j));
        }
    out.push_back({"scene-morph", "outline morph over the dimmed picture", toImage(s)});
}

// The credits at rest: the panel at the right edge, two groups of text.
void creditsScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& sheet = find(pictures, "ARTDI012.PCX").image;
    const IndexedImage& panel = find(pictures, "CREDITS.PCX").image;
    Screen s;
    s.dac = panel.palette;
    s.dac[0] = {};
    for (int i = 1; i < 16; ++i) s.dac[i] = sheet.palette[i];
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x + 1 < panel.width; ++x) s.at(320 - panel.width + x, y) = panel.at(x, y);
    drawText(s, sheet, "      coding", 80, 10, 0);
    drawText(s, sheet, "    Kerfuffle", 69, 40, 0);
    drawText(s, sheet, "   Dr. Zoltan", 80, 60, 0);
    drawText(s, sheet, "       music", 80, 110, 0);
    drawText(s, sheet, "   Wobbleboy", 80, 140, 0);
    out.push_back({"scene-credits", "credits with the panel", toImage(s)});
}

// The checkerboards in their middle phase: strip, three layers, the overlay.
void checkerScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& logo = find(pictures, "OLDSKOOL.PCX").image;
    const IndexedImage& strip = find(pictures, "ZB3THING.PCX").image;
    Screen s;
    for (int i = 0; i < 256; ++i) s.dac[i] = i < 192 ? logo.palette[i] : strip.palette[i];
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 52; ++x) s.at(x, y) = strip.at(x, y);
    const float distance[3] = {1.4f, 1.2f, 1.0f};
    const int colour[3] = {8, 7, 15};
    for (int i = 0; i < 3; ++i) {
        const float d = distance[i], px = std::nearbyint((d - 1) * 155),
                    py = std::nearbyint((d - 1) * 100);
        auto box = [&](float x0, float y0, float x1, float y1) {
            for (int y = std::max(0, int(std::nearbyint(y0 / d)));
                 y <= std::min(199, int(std::nearbyint(y1 / d))); ++y)
                for (int x = std::max(52, int(std::nearbyint(x0 / d)));
                     x <= std::min(319, int(std::nearbyint(x1 / d))); ++x)
                    s.at(x, y) = std::uint8_t(colour[i]);
        };
        const float offX = -37 - 20.0f * i, offY = -23;
        for (float x = px + offX - 40; x <= px + offX + 640; x += 80)
            for (float y = py + offY - 40; y <= py + offY + 520; y += 80) {
                box(x, y, x + 39, y + 39);
                box(x + 40, y + 40, x + 79, y + 79);
            }
    }
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x)
            if (logo.at(x, y)) s.put(210 + x, 140 + y, logo.at(x, y));
    out.push_back({"scene-checker", "checkerboards with the strip and the overlay", toImage(s)});
}

// The silent screen with the message half way into its band.
void silentScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& sheet = find(pictures, "ARTDI012.PCX").image;
    const IndexedImage& pic = find(pictures, "NOSOUND.PCX").image;
    Screen s;
    s.dac = pic.palette;
    s.dac[0] = {63, 63, 63};
    for (int k = 1; k <= 13; ++k)
        s.dac[k] = {sheet.palette[k].r, invertGreen(sheet.palette[k].g), sheet.palette[k].b};
    s.px = pic.pixels;
    const std::string text = "Welcome to the NOSOUND part";
    for (int y = 170; y <= 180; ++y)
        for (int x = 0; x < 320 - 11 * int(text.size()); ++x)
            s.at(x, y) = s.at(x + 11 * int(text.size()), y);
    drawText(s, sheet, text, 320 - 11 * int(text.size()), 170, 0);
    out.push_back({"scene-silent", "silent screen with its message band", toImage(s)});
}

// The message screen: the picture from (100, 10) on white, text over it.
void messageScene(const std::vector<Picture>& pictures, std::vector<Scene>& out) {
    const IndexedImage& sheet = find(pictures, "ARTDI012.PCX").image;
    const IndexedImage& pic = find(pictures, "ZB3CIRC2.PCX").image;
    Screen s;
    s.dac = pic.palette;
    s.dac[0] = s.dac[240] = s.dac[255] = {63, 63, 63};
    for (int y = 0; y <= pic.height - 11; ++y)
        for (int x = 0; x <= pic.width - 101; ++x) s.put(x + 100, y + 10, pic.at(x, y));
    drawText(s, sheet, "Message for: ", 94, 5, 240);
    drawText(s, sheet, "Kerfuffle / Team Zero", 5, 20, 240);
    const char* lines[] = {"Hey you! Thanks for all the",
                           "tunes and the late nights.",
                           "Next party, the first round",
                           "is on us. Promise!",
                           "",
                           "    -- the whole crew"};
    for (int i = 0; i < 6; ++i) drawText(s, sheet, lines[i], 5, 13 * (i + 1) + 27, 240);
    out.push_back({"scene-message", "message screen", toImage(s)});
}

}  // namespace

std::vector<Scene> composeScenes(const std::vector<Picture>& pictures) {
    std::vector<Scene> out;
    creditsScene(pictures, out);
    checkerScene(pictures, out);
    dissolveScene(pictures, out);
    fanScene(pictures, out);
    mosaicScenes(pictures, out);
    ringScene(pictures, out, false);
    ringScene(pictures, out, true);
    silentScene(pictures, out);
    messageScene(pictures, out);
    textSamples(pictures, out);
    return out;
}

void writeScenePreviews(const std::vector<Picture>& pictures, const std::string& dir) {
    for (const Picture& p : pictures) {
        RgbImage img(p.image.width, p.image.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Rgb6 c = p.image.palette[p.image.at(x, y)];
                img.set(x, y, to8bit(c.r), to8bit(c.g), to8bit(c.b));
            }
        writePng(dir + "/" + p.name.substr(0, p.name.find('.')) + ".png", enlarge(img, 3));
    }
    for (const Scene& scene : composeScenes(pictures))
        writePng(dir + "/" + scene.name + ".png", enlarge(scene.image, 3));
}

}  // namespace paint
