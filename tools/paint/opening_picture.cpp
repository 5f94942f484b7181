// The opening picture: a porgle, a one-eyed furry creature, waving from an
// alien plain at night, a ringed planet and crystal spires behind it. It has
// the whole palette to itself; entry 0 is black because the screen round the
// picture shows it.
#include <cmath>

#include "dither.h"
#include "noise.h"
#include "picture.h"
#include "sdf.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kWidth = 284, kHeight = 200;
constexpr float kHorizon = 128;
constexpr float kPlanetX = 214, kPlanetY = 54, kPlanetR = 36;
constexpr float kCreatureX = 156, kCreatureY = 138, kCreatureUnit = 30;

// The ramps sit in functions because the palette and the painting both read them: what is shaded
// along a ramp then finds close matches among the palette's entries. Each is built on the first
// call and shared afterwards.
const Gradient& skyRamp() {
    static const Gradient g{{0.0f, {0, 1, 6}},
                            {0.3f, {2, 6, 20}},
                            {0.6f, {8, 18, 36}},
                            {0.8f, {24, 24, 46}},
                            {1.0f, {50, 34, 54}}};
    return g;
}
const Gradient& planetRamp() {
    static const Gradient g{{0.0f, {6, 2, 6}},
                            {0.3f, {30, 12, 16}},
                            {0.6f, {54, 30, 24}},
                            {0.85f, {62, 50, 36}},
                            {1.0f, {63, 62, 54}}};
    return g;
}
const Gradient& hillRamp() {
    static const Gradient g{{0.0f, {0, 2, 4}},
                            {0.3f, {2, 10, 14}},
                            {0.6f, {6, 24, 28}},
                            {0.85f, {18, 40, 42}},
                            {1.0f, {40, 54, 56}}};
    return g;
}
const Gradient& crystalRamp() {
    static const Gradient g{{0.0f, {2, 4, 18}},
                            {0.35f, {8, 22, 46}},
                            {0.65f, {20, 48, 62}},
                            {0.85f, {44, 62, 63}},
                            {1.0f, {63, 63, 63}}};
    return g;
}
const Gradient& furRamp() {
    static const Gradient g{{0.0f, {8, 1, 8}},     {0.25f, {30, 4, 22}}, {0.5f, {54, 14, 30}},
                            {0.75f, {63, 36, 24}}, {0.9f, {63, 54, 36}}, {1.0f, {63, 63, 56}}};
    return g;
}
const Gradient& glowRamp() {
    static const Gradient g{{0.0f, {8, 14, 2}}, {0.5f, {34, 56, 10}}, {1.0f, {60, 63, 44}}};
    return g;
}

// Ramps fill 1..255 without a gap, in the order sky, planet, ring, hills, crystal, fur, eye, glow
// and a neutral one. Entry 0 is left as the empty palette has it.
Palette openingPalette() {
    Palette p{};
    fillRamp(p, 1, 47, skyRamp());
    fillRamp(p, 48, 32, planetRamp());
    fillRamp(p, 80, 16, Gradient{{0.0f, {20, 14, 20}}, {0.5f, {46, 38, 34}}, {1.0f, {63, 60, 50}}});
    fillRamp(p, 96, 32, hillRamp());
    fillRamp(p, 128, 32, crystalRamp());
    fillRamp(p, 160, 40, furRamp());
    fillRamp(
        p, 200, 16,
        Gradient{
            {0.0f, {4, 10, 14}}, {0.3f, {6, 30, 30}}, {0.6f, {30, 52, 52}}, {1.0f, {63, 63, 63}}});
    fillRamp(p, 216, 16, glowRamp());
    fillRamp(p, 232, 24, Gradient{{0.0f, {1, 0, 3}}, {0.5f, {20, 16, 30}}, {1.0f, {63, 63, 63}}});
    return p;
}

Rgb skyColour(float x, float y) {
    float t = std::clamp(y / kHorizon, 0.0f, 1.0f);
    // Squaring holds the dark upper sky longer: halfway to the horizon t is 0.25, not 0.5. Below
    // the horizon it stays at 1, where the hills cover it.
    t = t * t;
    // A soft band about 16 pixels to either side of a wavy line near y = 70, broken up by noise;
    // it adds only green and blue.
    float aurora = std::exp(-std::pow((y - 70 - 14 * std::sin(x * 0.03f)) / 16, 2.0f)) *
                   fractalNoise(x * 0.02f, y * 0.05f, 3, 9);
    Rgb c = skyRamp().at(t * 0.85f);
    return c + Rgb{0, 14, 10} * (aurora * 0.9f);
}

void paintStars(Studio& st) {
    // The fixed seed gives the same stars on every run.
    Random rng(4711);
    for (int i = 0; i < 150; ++i) {
        // All three numbers are drawn before the test below, so a star dropped behind the planet
        // doesn't shift the ones after it.
        float x = rng.range(0, kWidth), y = rng.range(0, kHorizon - 10), b = rng.uniform();
        if (std::hypot(x - kPlanetX, y - kPlanetY) < kPlanetR + 3) continue;
        // Squaring b makes small stars more common than large ones; the radius runs from 0.3 to
        // 0.8.
        st.disc(x, y, 0.3f + 0.5f * b * b, Rgb{63, 63, 60}, 0.4f + 0.6f * b);
    }
    // Glints are drawn straight on the enlarged canvas, so their places and sizes need the scale,
    // unlike those given to the studio's own calls.
    paintGlint(st.canvas(), 40.0f * st.scale(), 24.0f * st.scale(), 6.0f * st.scale());
    paintGlint(st.canvas(), 120.0f * st.scale(), 60.0f * st.scale(), 4.0f * st.scale());
}

// The ring in two halves: the back half behind the planet, the front over it.
Path ringHalf(bool front) {
    // One outline for half a band: the first pass follows the outer edge, the second comes back
    // along the inner one, at 57/66 of the size. With y downwards, angles from 0 to pi are the
    // lower half, the one in front.
    Path p;
    const float tilt = -0.32f, rx = 66, ry = 13, width = 9;
    const int n = 90;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= n; ++i) {
            int k = pass == 0 ? i : n - i;
            float a = (front ? 0.0f : 3.14159265f) + 3.14159265f * float(k) / n;
            float r = pass == 0 ? 1.0f : (rx - width) / rx;
            float x = std::cos(a) * rx * r, y = std::sin(a) * ry * r;
            // Turns the flat ellipse by the tilt. The negative angle lifts the right end, by about
            // 21 pixels at x = 66.
            float px = kPlanetX + x * std::cos(tilt) - y * std::sin(tilt);
            float py = kPlanetY + x * std::sin(tilt) + y * std::cos(tilt);
            if (pass == 0 && i == 0)
                p.moveTo(px, py);
            else
                p.lineTo(px, py);
        }
    return p;
}

void paintPlanet(Studio& st) {
    const Gradient ring{{0.0f, {30, 22, 26}}, {0.5f, {56, 48, 40}}, {1.0f, {40, 32, 32}}};
    auto ringShade = [&](float x, float y) {
        float d = std::hypot((x - kPlanetX) / 66, (y - kPlanetY) / 30);
        return ring.at(0.5f + 0.5f * std::sin(d * 40));
    };
    // Back half, planet, front half: this order is what makes the ring pass round the planet.
    st.paint(st.shape(ringHalf(false)), ringShade);
    Mask planet = st.shape(circlePath(kPlanetX, kPlanetY, kPlanetR));
    st.paint(planet, [&](float x, float y) {
        float nx, ny, nz;
        // The result isn't needed, as pixels just outside the circle get a rim normal.
        sphereNormal(x, y, kPlanetX, kPlanetY, kPlanetR, nx, ny, nz);
        // The first noise coordinate is fixed, so the pattern varies only across the slanted
        // height and forms bands instead of blotches.
        float bands = fractalNoise(0.5f, (ny + nx * 0.3f) * 7, 3, 31);
        float light = std::max(0.0f, nx * -0.7f + ny * -0.3f + nz * 0.65f);
        return planetRamp().at(std::clamp(0.08f + light * (0.55f + 0.45f * bands), 0.0f, 1.0f));
    });
    st.paint(st.shape(ringHalf(true)), ringShade);
    // A small moon, lit by the shared light of the materials instead of the planet's own.
    st.paint(st.shape(circlePath(62, 38, 6)), [&](float x, float y) {
        float nx, ny, nz;
        sphereNormal(x, y, 62, 38, 6, nx, ny, nz);
        return crystalRamp().at(0.2f + 0.75f * diffuse(nx, ny, nz));
    });
}

// The noise only lifts the line, so a hill's top lies between base - amp and base; for the far
// layer that is 112 to 128.
float hillLine(float x, float base, float amp, int seed) {
    return base - amp * fractalNoise(x * 0.012f, 0.3f, 4, seed);
}

void paintHills(Studio& st) {
    // Base line, height and tone of each layer, from far to near. They are painted in this order,
    // so nearer and darker hills cover the farther ones.
    const float layers[3][3] = {{kHorizon, 16, 0.55f}, {150, 20, 0.32f}, {172, 14, 0.12f}};
    for (int i = 0; i < 3; ++i) {
        Path hill;
        hill.moveTo(0, 200);
        for (int x = 0; x <= kWidth; x += 2)
            hill.lineTo(float(x), hillLine(float(x), layers[i][0], layers[i][1], 40 + i));
        hill.lineTo(kWidth, 200);
        const float tone = layers[i][2];
        st.paint(st.shape(hill), [&, i, tone](float x, float y) {
            // Must use the same arguments as the outline above, or the bright rim would leave the
            // hill's edge.
            float top = hillLine(x, layers[i][0], layers[i][1], 40 + i);
            // Light along the crest that fades within a few pixels, at full strength only on the
            // far layer. There the tone is 0.55 + 0.35 = 0.90 at the top and about 0.67 two and a
            // half pixels lower, before the grain.
            float rim = std::exp(-(y - top) / 2.5f) * (0.5f + 0.5f * (i == 0));
            float grain = fractalNoise(x * 0.15f, y * 0.3f, 2, 7 + i) * 0.08f;
            return hillRamp().at(
                std::clamp(tone - (y - top) / 180 + rim * 0.35f + grain, 0.0f, 1.0f));
        });
    }
}

// A spire of ice: a hexagonal prism seen from the side with a pointed top,
// each facet reflecting the sky at its own angle.
void paintCrystal(Studio& st, float x, float base, float height, float width, float lean) {
    // Left, middle and right facet, each a third of the width and all meeting in one tip. For x =
    // 34 and width 20 they start at 24, 30.7 and 37.3.
    const float facets[3] = {-1, 0, 1};
    for (float f : facets) {
        float x0 = x + f * width / 3 - width / 6, x1 = x0 + width / 3;
        float tipX = x + lean * height, tipY = base - height;
        // The sides run up to 82 per cent of the height and then close to the tip. The lean is
        // scaled by the same share, so the edges stay parallel up to there.
        float shoulder = base - height * 0.82f;
        Path p = polygonPath({{x0, base},
                              {x1, base},
                              {x1 + lean * height * 0.82f, shoulder},
                              {tipX, tipY},
                              {x0 + lean * height * 0.82f, shoulder}});
        st.paint(st.shape(p), [&, f](float, float y) {
            // At the base the facets have tones 0.25, 0.40 and, after the cut for the right one,
            // 0.37; each gains up to 0.35 towards the tip.
            float t = 0.25f + 0.3f * (f + 1) / 2 + 0.35f * std::pow((base - y) / height, 1.5f);
            if (f > 0) t -= 0.18f;
            return crystalRamp().at(std::clamp(t, 0.0f, 1.0f));
        });
    }
}

// The porgle, modelled round its body's centre (one unit its radius).
float porgle(Vec3 p, int& part) {
    // Returns the distance to the nearest surface and sets part to 0 for fur, 1 for the eye or 2
    // for an antenna tip, the number shadePorgle reads as the material. The body, feet and arms
    // are blended into one skin first. Here y points up.
    float body = sdEllipsoid(p, {1.05f, 0.95f, 1.0f});
    // Taking the absolute x mirrors one ellipsoid into both feet.
    body = smoothUnion(
        body, sdEllipsoid({std::fabs(p.x) - 0.45f, p.y + 0.95f, p.z - 0.3f}, {0.32f, 0.16f, 0.42f}),
        0.15f);
    // The arms are separate because they differ: this one is raised to wave and ends in a hand,
    // the other hangs down.
    body = smoothUnion(body, sdCapsule(p, {0.85f, 0.05f, 0.2f}, {1.4f, 0.6f, 0.35f}, 0.15f), 0.12f);
    body = smoothUnion(body, sdSphere(p - Vec3{1.45f, 0.7f, 0.36f}, 0.2f), 0.08f);
    body =
        smoothUnion(body, sdCapsule(p, {-0.88f, 0.0f, 0.2f}, {-1.2f, -0.3f, 0.4f}, 0.15f), 0.12f);
    float best = body;
    part = 0;
    // From here on a plain minimum is used, so the parts keep sharp borders and a number of their
    // own.
    float eye = sdSphere(p - Vec3{0.05f, 0.22f, 0.7f}, 0.42f);
    if (eye < best) best = eye, part = 1;
    Vec3 a{std::fabs(p.x), p.y, p.z};
    float stalk = sdCapsule(a, {0.3f, 0.85f, 0.0f}, {0.62f, 1.68f, 0.12f}, 0.05f);
    // part has to go back to 0 here, because the eye may have set it to 1 just before.
    if (stalk < best) best = stalk, part = 0;
    float tip = sdSphere(a - Vec3{0.64f, 1.75f, 0.13f}, 0.14f);
    if (tip < best) best = tip, part = 2;
    return best;
}

Rgb shadePorgle(const Hit& h, Vec3 ray) {
    const Vec3 light = normalize({-0.4f, 0.5f, 0.75f});
    const Vec3 n = h.normal, p = h.position;
    // Lets the light reach round the body: a surface edge-on to it still gets 0.23, and full dark
    // comes only at a cosine of -0.3.
    float diff = std::clamp((dot(n, light) + 0.3f) / 1.3f, 0.0f, 1.0f);
    float rim = std::pow(1 - std::clamp(-dot(ray, n), 0.0f, 1.0f), 2.5f);
    if (h.material == 2) return glowRamp().at(0.6f + 0.4f * diff);
    if (h.material == 1) {
        // This centre must match the eye sphere in porgle, or the pupil would slide off its place.
        Vec3 d = normalize(p - Vec3{0.05f, 0.22f, 0.7f});
        float c = dot(d, normalize(Vec3{0.15f, -0.05f, 1}));
        Rgb white = mix(Rgb{26, 30, 40}, Rgb{63, 63, 63}, diff);
        // Measured by the angle from the gaze: the pupil reaches about 16 degrees out, the iris
        // about 31, and beyond that is the white.
        if (c > 0.96f)
            white = Rgb{1, 2, 4};
        else if (c > 0.86f)
            white = mix(Rgb{4, 30, 28}, Rgb{20, 54, 40}, (c - 0.86f) * 8);
        float spec = std::pow(std::max(0.0f, dot(reflectRay(ray, n), light)), 60.0f);
        return clamp63(white + Rgb{63, 63, 63} * spec);
    }
    // Fur: streaky value noise over the surface and a bright fringe at the rim.
    float fur = fractalNoise(p.x * 9 + p.z * 4, p.y * 14, 3, 55);
    Rgb c = furRamp().at(std::clamp(0.12f + 0.65f * diff + 0.15f * (fur - 0.5f), 0.0f, 1.0f));
    // The grin.
    if (p.z > 0.4f) {
        // The mouth's height at p.x: -0.63 in the middle and about -0.44 at x = 0.5, so the
        // corners turn up. The test on p.z keeps it off the back.
        float curve = -0.38f - 0.25f * (1 - p.x * p.x * 3);
        if (std::fabs(p.y - curve) < 0.045f && std::fabs(p.x) < 0.5f) c = Rgb{10, 1, 6};
        // One tooth hanging from the line, drawn after it so that it covers the line's lower half
        // there.
        if (p.y < curve && p.y > curve - 0.12f && p.x > 0.05f && p.x < 0.17f) c = Rgb{60, 60, 56};
    }
    return clamp63(c + Rgb{20, 50, 20} * (rim * 0.45f));
}

void paintPorgle(Studio& st) {
    // Its shadow on the ground first.
    Mask shadow =
        boxBlur(st.shape(ellipsePath(kCreatureX + 4, kCreatureY + 30, 40, 6)), 3 * st.scale());
    st.paint(shadow, Rgb{0, 2, 4}, 0.8f);
    const int s = st.scale();
    Camera camera{{0, 0, 14}, {0, 0, 0}};
    // The inverse of the camera's distance, so that one model unit at the body's centre comes out
    // as kCreatureUnit pixels, as the glow of the tips further down assumes.
    camera.fov = 1.0f / 14;
    SceneFn scene = porgle;
    // The sphere has to enclose the whole model. The feet come closest to its edge, at about 1.95
    // of 2.1, so check it when a limb is moved or lengthened.
    const Bounds bounds{{{{0.2f, 0.4f, 0}, 2.1f}}};
    HitGrid grid = marchGrid(scene, camera, kWidth * s, kHeight * s, kCreatureX * s, kCreatureY * s,
                             kCreatureUnit * s, bounds);
    Mask cover(grid.width, grid.height);
    Canvas colour(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const Hit& h = grid.at(x, y);
            if (!h.hit) continue;
            cover.at(x, y) = 1;
            // A dark line where the silhouette or a part ends.
            bool edge = false;
            // Looks up to s enlarged pixels away in four directions, which makes the line about
            // one final pixel wide.
            for (int d = 1; d <= s && !edge; ++d)
                for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
                    // At the picture's border the search stays on the border pixel, so a cut-off
                    // shape gets no line there.
                    int nx = std::clamp(x + dx, 0, grid.width - 1),
                        ny = std::clamp(y + dy, 0, grid.height - 1);
                    const Hit& o = grid.at(nx, ny);
                    // Between two parts only the nearer one is darkened; without the distance test
                    // both sides would be, and the line would double.
                    if (!o.hit || (o.material != h.material && o.t > h.t)) edge = true;
                }
            colour.at(x, y) =
                edge ? Rgb{4, 0, 6} : shadePorgle(h, grid.rays[std::size_t(y) * grid.width + x]);
        }
    // Painted on the canvas itself, so x and y are enlarged pixels and index the colour grid
    // directly.
    st.canvas().paint(cover, [&](float x, float y) { return colour.at(int(x), int(y)); });
    // The antenna tips glow.
    for (float sx : {-1.0f, 1.0f}) {
        // The same offsets as the tip spheres in porgle, with y subtracted because the picture
        // counts downwards: the right tip lands at (175.2, 85.5).
        float gx = kCreatureX + sx * 0.64f * kCreatureUnit, gy = kCreatureY - 1.75f * kCreatureUnit;
        st.paint(boxBlur(st.shape(circlePath(gx, gy, 6)), 5 * s), glowRamp().at(0.8f), 0.5f);
        paintGlint(st.canvas(), gx * s, gy * s, 7.0f * s, Rgb{60, 63, 44});
    }
}

}  // namespace

// Paints from back to front, each step covering the last: sky, stars, planet, hills, crystals,
// creature. The result may use all 256 entries, the black one included.
Picture paintOpeningPicture() {
    const Palette pal = openingPalette();
    Studio st(kWidth, kHeight, 3);
    st.shadeAll(skyColour);
    paintStars(st);
    paintPlanet(st);
    paintHills(st);
    paintCrystal(st, 34, 176, 92, 20, -0.08f);
    paintCrystal(st, 14, 184, 60, 14, 0.05f);
    paintCrystal(st, 58, 180, 48, 12, 0.12f);
    paintCrystal(st, 252, 186, 56, 14, -0.1f);
    paintPorgle(st);
    IndexedImage image = quantize(st.finish(), pal, ColourSet().add(0, 255));
    return {"PORGLE.PCX", image, false,
            "opening picture: a porgle waving from an alien plain; its own 256 colours"};
}

}  // namespace paint
