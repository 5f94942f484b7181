#include "icon.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "makers_emblem.h"
#include "materials.h"
#include "noise.h"

namespace paint {
namespace {

// The icon is laid out on a grid of 100 x 100 units.
constexpr float kTile0 = 4, kTile1 = 96, kCorner = 18;
constexpr float kPlanetX = 50, kPlanetY = 196, kPlanetR = 110;
// The emblem's orb; its ring and tail then sit in the middle of the tile.
constexpr float kOrbX = 47.5f, kOrbY = 44.5f, kEmblemSize = 0.93f;
constexpr int kStars = 24, kStarSeed = 1995;

std::uint8_t toByte(float dac) {
    return std::uint8_t(std::lround(clamp63(dac) * 255.0f / 63.0f));
}

std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", toByte(c.r), toByte(c.g), toByte(c.b));
    return text;
}

// A gradient's stops, sampled at count + 1 points of colourAt(0..1).
template <class F>
void writeStops(std::ostream& out, int count, F colourAt) {
    for (int i = 0; i <= count; ++i) {
        const float t = float(i) / float(count);
        out << "<stop offset=\"" << t << "\" stop-color=\"" << hex(colourAt(t)) << "\"/>";
    }
}

void writeCircle(std::ostream& out, float cx, float cy, float r) {
    out << 'M' << cx - r << ' ' << cy << 'a' << r << ' ' << r << " 0 1 0 " << 2 * r << " 0a" << r << ' '
        << r << " 0 1 0 " << -2 * r << " 0Z";
}

// The chrome Q as two paths: the ring, and the tail, a stroke of width 9 from
// (14, 17) to (31, 36) off the orb's centre.
std::string qPaths() {
    const float k = kEmblemSize;
    const float ax = kOrbX + 14 * k, ay = kOrbY + 17 * k, bx = kOrbX + 31 * k, by = kOrbY + 36 * k;
    const float len = std::hypot(bx - ax, by - ay);
    const float px = -(by - ay) / len * 4.5f * k, py = (bx - ax) / len * 4.5f * k;
    std::ostringstream out;
    out << std::setprecision(4) << "<path fill-rule=\"evenodd\" d=\"";
    writeCircle(out, kOrbX, kOrbY, 30 * k);
    writeCircle(out, kOrbX, kOrbY, 21 * k);
    out << "\"/><path d=\"M" << ax + px << ' ' << ay + py << 'L' << bx + px << ' ' << by + py << 'L'
        << bx - px << ' ' << by - py << 'L' << ax - px << ' ' << ay - py << "Z\"/>";
    return out.str();
}

// The icon: the sky's gradients, the planet's rim, the stars, the orb and the
// chrome Q with its shadow, outline and glint.
std::string iconSvg() {
    const float k = kEmblemSize;
    const Metal chrome = chromeMetal();
    const std::string q = qPaths();
    std::ostringstream out;
    out << std::setprecision(4);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 100 100\">\n"
        << "<defs>\n"
        << "<clipPath id=\"tile\"><rect x=\"" << kTile0 << "\" y=\"" << kTile0 << "\" width=\"" << kTile1 - kTile0
        << "\" height=\"" << kTile1 - kTile0 << "\" rx=\"" << kCorner << "\"/></clipPath>\n"
        << "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">";
    writeStops(out, 4, [](float t) { return makersSky().at(0.16f + 0.22f * t); });
    const std::string glow = hex(makersSky().at(0.7f));
    out << "</linearGradient>\n"
        << "<radialGradient id=\"glow\" cx=\"" << kOrbX << "\" cy=\"" << kOrbY
        << "\" r=\"42\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"" << glow
        << "\"/><stop offset=\"1\" stop-color=\"" << glow << "\" stop-opacity=\"0\"/></radialGradient>\n"
        << "<radialGradient id=\"orb\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"#ffffff\"/>"
        << "<stop offset=\"0.12\" stop-color=\"" << hex(makersSky().at(0.85f)) << "\"/><stop offset=\"0.7\" stop-color=\""
        << hex(makersSky().at(0.6f)) << "\"/><stop offset=\"1\" stop-color=\"" << hex(makersSky().at(0.9f))
        << "\"/></radialGradient>\n"
        << "<linearGradient id=\"chrome\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << kOrbY - 30 * k
        << "\" x2=\"0\" y2=\"" << kOrbY + 40 * k << "\">";
    writeStops(out, 16, [&](float t) {
        return t < chrome.horizon ? chrome.sky.at(t / chrome.horizon)
                                  : chrome.ground.at((t - chrome.horizon) / (1 - chrome.horizon));
    });
    out << "</linearGradient>\n"
        << "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur stdDeviation=\""
        << 1.5f * k << "\"/></filter>\n"
        << "</defs>\n<g clip-path=\"url(#tile)\">\n"
        << "<rect width=\"100\" height=\"100\" fill=\"url(#sky)\"/>\n"
        << "<rect width=\"100\" height=\"100\" fill=\"url(#glow)\"/>\n"
        << "<circle cx=\"" << kPlanetX << "\" cy=\"" << kPlanetY << "\" r=\"" << kPlanetR + 2 << "\" fill=\""
        << hex(makersSky().at(0.9f)) << "\" opacity=\"0.6\" filter=\"url(#soft)\"/>\n"
        << "<circle cx=\"" << kPlanetX << "\" cy=\"" << kPlanetY << "\" r=\"" << kPlanetR << "\" fill=\""
        << hex(makersSky().at(0.1f)) << "\" stroke=\"" << hex(makersSky().at(0.8f)) << "\" stroke-width=\"0.8\"/>\n";
    Random rng(kStarSeed);
    for (int i = 0; i < kStars; ++i) {
        const float x = rng.range(8, 92), y = rng.range(8, 80), b = rng.uniform();
        out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << (0.35f + 0.5f * b * b) * 0.5f
            << "\" fill=\"#fffbe9\" opacity=\"" << 0.5f + 0.5f * b << "\"/>\n";
    }
    out << "<circle cx=\"" << kOrbX << "\" cy=\"" << kOrbY << "\" r=\"" << 21 * k << "\" fill=\"url(#orb)\"/>\n"
        << "<g transform=\"translate(" << 3 * k << ' ' << 3 * k
        << ")\" fill=\"#000\" opacity=\"0.7\" filter=\"url(#soft)\">" << q << "</g>\n"
        << "<g fill=\"#08040f\" stroke=\"#08040f\" stroke-width=\"" << 4 * k << "\" stroke-linejoin=\"round\">" << q
        << "</g>\n"
        << "<g fill=\"url(#chrome)\">" << q << "</g>\n";
    // The glint: four thin rays bowed in towards its centre.
    const float gx = kOrbX - 19 * k, gy = kOrbY - 22 * k, g = 6 * k;
    out << "<path fill=\"#ffffff\" d=\"M" << gx - g << ' ' << gy;
    const float ends[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& e : ends) out << 'Q' << gx << ' ' << gy << ' ' << gx + e[0] * g << ' ' << gy + e[1] * g;
    out << "Z\"/>\n</g>\n</svg>\n";
    return out.str();
}

}  // namespace

void writeIconSvg(const std::string& folder) {
    const std::string name = folder + "/scalable.svg";
    std::ofstream svg(name, std::ios::trunc);
    svg << iconSvg();
    if (!svg.flush()) throw std::runtime_error("cannot write " + name);
}

}  // namespace paint
