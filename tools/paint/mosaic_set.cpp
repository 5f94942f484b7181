// The mosaic's picture and the brightness stamp. The picture is a traced scene:
// a lone doorway on a chequered plain at sunset, light pouring through it,
// chrome spheres about. It draws in 64..255 (the outline morph blanks 0..63 of
// its backdrop); entry 1 is the colour of the stamp and the meter, which the
// fade never dims, and 2..63 hold the morph's grey ramp. The stamp shares the
// palette: its pixels of value 1 are an on-screen display, BRIGHTNESS with a
// sun, laid over the picture at (80, 130) just above the meter.
#include <cmath>

#include "dither.h"
#include "lettering.h"
#include "noise.h"
#include "picture.h"
#include "raytrace.h"
#include "studio.h"

namespace paint {
namespace {

constexpr int kStamp = 1;
constexpr int kStampX = 80, kStampY = 130, kStampW = 132, kStampH = 42;

// trace numbers the spheres as kSphere1 + i, so those three must stay consecutive and in the order
// of kSpheres.
enum Thing {
    kGround,
    kPostLeft,
    kPostRight,
    kLintel,
    kStep,
    kDoor,
    kOpening,
    kSphere1,
    kSphere2,
    kSphere3
};

// Low and far behind the doorway as the camera sees it: after normalizing, y is about 0.061, some
// 3.5 degrees above the horizon.
const Vec3 kSun = normalize({-0.55f, 0.07f, 1});
const Vec3 kDoorLight{0, 1.7f, 3};
// The hinge is the inner face of the left post. The angle is in radians, about 115 degrees, which
// swings the door well clear of the opening.
constexpr float kHinge = -1.15f, kDoorAngle = 2.0f;

struct SphereDef {
    Vec3 centre;
    float radius;
};
// Each centre is as high as its radius, which rests the sphere on the ground at y = 0.
const SphereDef kSpheres[3] = {
    {{-3.4f, 0.85f, 1.2f}, 0.85f}, {{2.7f, 0.55f, -2.2f}, 0.55f}, {{5.2f, 1.4f, 4.5f}, 1.4f}};

// From 64 on the ramps follow each other without a gap and end at 255. Those are the entries the
// picture is quantized to, so their counts must keep adding up to 192.
Palette doorPalette() {
    Palette p{};
    p[kStamp] = {14, 63, 50};
    for (int k = 2; k < 64; ++k) p[k] = {std::uint8_t(k), std::uint8_t(k), std::uint8_t(k)};
    fillRamp(p, 64, 32,
             Gradient{{0.0f, {2, 1, 10}},
                      {0.25f, {12, 6, 30}},
                      {0.5f, {38, 10, 40}},
                      {0.7f, {60, 26, 22}},
                      {0.85f, {63, 44, 20}},
                      {1.0f, {63, 60, 40}}});
    fillRamp(
        p, 96, 24,
        Gradient{
            {0.0f, {6, 3, 4}}, {0.3f, {24, 14, 14}}, {0.65f, {48, 32, 24}}, {1.0f, {63, 54, 40}}});
    fillRamp(
        p, 120, 24,
        Gradient{
            {0.0f, {1, 1, 6}}, {0.35f, {5, 8, 22}}, {0.7f, {14, 20, 40}}, {1.0f, {36, 36, 56}}});
    fillRamp(p, 144, 24,
             Gradient{{0.0f, {4, 2, 2}},
                      {0.3f, {22, 10, 6}},
                      {0.6f, {44, 26, 12}},
                      {0.85f, {60, 44, 22}},
                      {1.0f, {63, 60, 44}}});
    fillRamp(p, 168, 16,
             Gradient{{0.0f, {50, 34, 20}}, {0.5f, {63, 54, 36}}, {1.0f, {63, 63, 58}}});
    fillRamp(p, 184, 24,
             Gradient{{0.0f, {3, 2, 8}},
                      {0.3f, {16, 8, 28}},
                      {0.55f, {36, 22, 40}},
                      {0.8f, {56, 40, 36}},
                      {1.0f, {63, 62, 56}}});
    fillRamp(
        p, 208, 24,
        Gradient{
            {0.0f, {8, 3, 14}}, {0.3f, {20, 8, 28}}, {0.6f, {34, 14, 36}}, {1.0f, {52, 26, 40}}});
    fillRamp(
        p, 232, 24,
        Gradient{
            {0.0f, {2, 6, 12}}, {0.4f, {8, 20, 30}}, {0.75f, {18, 36, 44}}, {1.0f, {40, 56, 60}}});
    return p;
}

// Height of the ridge as the y of a view direction. Both noises stay in [0, 1), so the result lies
// between 0.012 and 0.062 and is never zero, which sky needs because it divides by it. The angle
// jumps only straight along -z, behind the camera.
float mountainHeight(Vec3 d) {
    float az = std::atan2(d.x, d.z);
    return 0.012f +
           0.05f * fractalNoise(az * 4 + 10, 0.5f, 4, 77) * fractalNoise(az * 1.3f, 2.5f, 2, 78);
}

Rgb sky(Vec3 d) {
    static const Gradient g{{0.0f, {63, 52, 28}},
                            {0.05f, {62, 34, 20}},
                            {0.14f, {44, 12, 38}},
                            {0.3f, {14, 6, 30}},
                            {0.6f, {3, 2, 12}}};
    // Directions below the horizon take the horizon's colour. The division stretches the ramp's
    // positions, so the stop at 0.3 is met at a height of 0.18.
    float e = std::max(d.y, 0.0f);
    Rgb c = g.at(e / 0.6f);
    float s = std::max(0.0f, dot(d, kSun));
    c = mix(c, Rgb{63, 58, 36}, std::pow(s, 60.0f) * 0.6f);
    // The disc itself, where the angle to the sun is under about 3.1 degrees; the broad glow
    // around it was added just before.
    if (s > 0.9985f)
        c = mix(Rgb{63, 62, 50}, Rgb{63, 50, 26}, std::min(1.0f, (0.9995f - s) / 0.001f));
    float m = mountainHeight(d);
    // The mountains come after the sun so that they hide it. The weight equals (e / m) to the
    // sixth, 1 at the ridge but only 0.016 at half height, which leaves a thin lighter line along
    // the top.
    if (e < m) c = mix(Rgb{16, 6, 26}, Rgb{30, 10, 32}, std::pow(1 - (m - e) / m, 6.0f));
    return c;
}

// Tests the ray against the whole scene, with one Surface handed from test to test. An id of -1
// afterwards means that nothing was hit and the ray sees the sky.
Surface trace(const Ray& ray) {
    Surface s;
    hitGround(ray, 0, kGround, s);
    hitBox(ray, {-1.55f, 0.15f, -0.25f}, {-1.15f, 3.3f, 0.25f}, kPostLeft, s);
    hitBox(ray, {1.15f, 0.15f, -0.25f}, {1.55f, 3.3f, 0.25f}, kPostRight, s);
    hitBox(ray, {-1.85f, 3.3f, -0.35f}, {1.85f, 3.75f, 0.35f}, kLintel, s);
    hitBox(ray, {-2.0f, 0, -0.7f}, {2.0f, 0.15f, 0.7f}, kStep, s);
    // The box is given as the closed door, 2.3 wide like the gap between the posts, and then
    // turned about the hinge.
    hitTurnedBox(ray, {kHinge, 0.15f, -0.06f}, {kHinge + 2.3f, 3.3f, 0.06f}, {kHinge, 0, 0},
                 kDoorAngle, kDoor, s);
    // The light in the doorway is a thin slab that can be hit like a solid thing, so code that
    // asks about shadows has to let it pass.
    hitBox(ray, {-1.15f, 0.15f, 0.05f}, {1.15f, 3.3f, 0.1f}, kOpening, s);
    for (int i = 0; i < 3; ++i)
        hitSphere(ray, kSpheres[i].centre, kSpheres[i].radius, kSphere1 + i, s);
    return s;
}

// The ground is left out so that a ground point can't shade itself, and the opening because the
// sun shines through it. When trace reports the opening, the point counts as lit, whatever stands
// further along the ray.
bool inShadow(Vec3 p, Vec3 towards, float maxT) {
    Surface s = trace({p, towards});
    return s.id != -1 && s.id != kGround && s.id != kOpening && s.t < maxT;
}

// Light from the doorway onto a point in front of it.
float doorGlow(Vec3 p) {
    // Behind the doorway there is no glow. This also keeps toLight.z at 3 or more, so the division
    // below is sound.
    if (p.z > 0) return 0;
    Vec3 toLight = kDoorLight - p;
    // Finds where the line to the lamp crosses z = 0.05, the slab's front face. From (0, 0, -2) t
    // is 2.05 / 5 = 0.41 and the crossing is at y = 0.70, inside the opening.
    float t = (0.05f - p.z) / toLight.z;
    Vec3 through = p + toLight * t;
    if (std::fabs(through.x) > 1.15f || through.y < 0.15f || through.y > 3.3f) return 0;
    Vec3 dir = normalize(toLight);
    // The line may pass through the opening and still be blocked on the way by the door or a
    // sphere, so it is traced as well.
    Surface s = trace({p, dir});
    if (s.id != kOpening) return 0;
    // Falls off with the squared distance: for the point (0, 0, -2) that is 27.9, giving about
    // 1.08. Closer than about 4.3 units the cap of 1.4 holds.
    return std::clamp(3.5f / (1 + dot(toLight, toLight) * 0.08f), 0.0f, 1.4f);
}

// Needed ahead of its body because shadeGround and shadeRay call each other.
Rgb shadeRay(const Ray& ray, int depth);

Rgb shadeGround(Vec3 p, const Ray& ray, int depth) {
    const float tile = 1.5f;
    // floor, not a plain cast, keeps the tiles beside zero at normal size: x = -0.5 belongs to
    // tile -1, where a cast would give 0. The lowest bit works for negative sums too.
    bool light = (int(std::floor(p.x / tile)) + int(std::floor(p.z / tile))) & 1;
    Rgb base = light ? Rgb{52, 38, 28} : Rgb{8, 12, 30};
    float sun = inShadow(p, kSun, 1e9f) ? 0.0f : 1.0f;
    float glow = doorGlow(p);
    // In full sun the factor is 0.32 + 0.20 = 0.52, against 0.32 in shadow.
    Rgb c = base * (0.32f + 0.55f * sun * std::max(0.0f, kSun.y) * 6) +
            Rgb{63, 52, 34} * (glow * (light ? 0.5f : 0.3f));
    // Only ground seen directly by the camera mirrors the scene; ground met in a reflection stops
    // here, which bounds the recursion.
    if (depth < 1)
        c = mix(c, shadeRay({p, reflectRay(ray.direction, {0, 1, 0})}, depth + 1),
                light ? 0.12f : 0.3f);
    // Haze begins 8 units from the ray's origin and reaches 63 per cent at 53. It fades to the sky
    // at y = 0, which is the colour at the foot of the mountains, so the plain meets them without
    // a seam.
    float haze = 1 - std::exp(-std::max(0.0f, length(p - ray.origin) - 8) / 45);
    return mix(c, sky({ray.direction.x, 0.0f, ray.direction.z}), haze);
}

Rgb shadeBronze(Vec3 p, Vec3 n, const Ray& ray) {
    float sun = inShadow(p, kSun, 1e9f) ? 0.0f : std::max(0.0f, dot(n, kSun));
    // The camera stands on the negative z side, so -n.z brightens faces turned towards it, in
    // shadow as well.
    float fill = 0.4f + 0.3f * std::max(0.0f, -n.z) + 0.2f * std::max(0.0f, n.y);
    Rgb c = Rgb{34, 20, 10} * fill + Rgb{63, 44, 22} * sun;
    float spec = std::pow(std::max(0.0f, dot(reflectRay(ray.direction, n), kSun)), 30.0f);
    float rim = std::pow(1 - std::fabs(dot(ray.direction, n)), 3.0f);
    return clamp63(c + Rgb{63, 58, 40} * spec + Rgb{40, 14, 36} * rim * 0.6f);
}

// Follows one ray to its colour. depth is 0 for camera rays and grows by one per reflection;
// spheres trace on while it is below 2 and then take the sky alone, so no ray goes deeper than 2.
Rgb shadeRay(const Ray& ray, int depth) {
    Surface s = trace(ray);
    if (s.id == -1) return sky(ray.direction);
    Vec3 p = ray.origin + ray.direction * s.t;
    switch (s.id) {
        case kGround:
            return shadeGround(p, ray, depth);
        case kOpening: {
            // Runs from 0 at the lintel to 1 near the step, so the light is palest low in the
            // middle and warms towards the top corners.
            float fall = std::clamp((3.3f - p.y) / 3.1f, 0.0f, 1.0f);
            return mix(Rgb{63, 63, 56}, Rgb{63, 52, 32},
                       std::pow(1 - fall, 2.0f) * 0.6f + std::fabs(p.x) * 0.15f);
        }
        case kDoor: {
            float sun = std::max(0.0f, dot(s.normal, kSun));
            float panel = 0.85f + 0.15f * std::sin(p.y * 6.0f);
            return clamp63(Rgb{8, 16, 26} * (0.7f + 0.6f * std::max(0.0f, -s.normal.z)) * panel +
                           Rgb{40, 30, 20} * sun);
        }
        case kSphere1:
        case kSphere2:
        case kSphere3: {
            Rgb r = depth < 2 ? shadeRay({p, reflectRay(ray.direction, s.normal)}, depth + 1)
                              : sky(reflectRay(ray.direction, s.normal));
            float spec =
                std::pow(std::max(0.0f, dot(reflectRay(ray.direction, s.normal), kSun)), 200.0f);
            return clamp63(r * 0.9f + Rgb{63, 63, 56} * spec);
        }
        default:
            return shadeBronze(p, s.normal, ray);
    }
}

// Traces at twice the size, four rays to a final pixel, and averages them down for smooth edges.
Canvas traceScene() {
    const int scale = 2;
    Canvas fine(320 * scale, 200 * scale);
    const Vec3 eye{0.8f, 1.45f, -9.5f};
    const Vec3 forward = normalize(Vec3{0, 1.75f, 0} - eye);
    // With y up and the view along +z this order of the cross products gives right as +x; swapping
    // the operands would mirror the picture.
    const Vec3 right = normalize(cross(Vec3{0, 1, 0}, forward));
    const Vec3 up = cross(forward, right);
    const float fov = 0.42f;
    for (int y = 0; y < fine.height; ++y)
        for (int x = 0; x < fine.width; ++x) {
            // Both are divided by half the height to keep pixels square: v runs from 1 at the top
            // to -1, u from -1.6 to 1.6. The half pixel aims each ray at a pixel's centre.
            float u = (x + 0.5f - fine.width / 2.0f) / (fine.height / 2.0f);
            float v = (fine.height / 2.0f - y - 0.5f) / (fine.height / 2.0f);
            Vec3 d = normalize(forward + right * (u * fov) + up * (v * fov));
            fine.at(x, y) = shadeRay({eye, d}, 0);
        }
    return downsample(fine, scale);
}

// The stamp: an on-screen display caption and a sun, in one flat colour.
Mask stampShape() {
    const int scale = 4;
    Studio st(kStampW, kStampH, scale);
    TextStyle type{Face::SansBold, 13, 1.2f};
    Path shape = textPath("BRIGHTNESS", type, 3, 38);
    // The sun stands at x = 119 or, if the caption is wider than expected, 12 pixels after its
    // end, so they don't overlap.
    const float cx = std::max(119.0f, 3 + textWidth("BRIGHTNESS", type) + 12), cy = 31;
    shape.append(circlePath(cx, cy, 4.2f));
    for (int i = 0; i < 8; ++i) {
        // Eight rays, an eighth of a turn apart, from radius 6 to 9 and clear of the disc of 4.2.
        float a = 0.785398f * i;
        shape.append(strokePath({cx + std::cos(a) * 6, cy + std::sin(a) * 6},
                                {cx + std::cos(a) * 9, cy + std::sin(a) * 9}, 1.6f));
    }
    return st.finish(st.shape(shape));
}

}  // namespace

std::vector<Picture> paintMosaicSet() {
    const Palette pal = doorPalette();
    const Canvas scene = traceScene();
    // Keeping the scene out of 0..63 also means no pixel of it has the value 1, so in the stamp
    // that value marks the caption and the sun and nothing else.
    IndexedImage door = quantize(scene, pal, ColourSet().add(64, 255));
    // The stamp's file shows it over the part of the picture it covers.
    IndexedImage stamp(kStampW, kStampH);
    stamp.palette = pal;
    // Coverage of half a pixel or more counts as stamp. There are no in-between shades, since the
    // stamp has a single colour.
    const Mask shape = stampShape();
    for (int y = 0; y < kStampH; ++y)
        for (int x = 0; x < kStampW; ++x)
            stamp.at(x, y) =
                shape.at(x, y) >= 0.5f ? std::uint8_t(kStamp) : door.at(kStampX + x, kStampY + y);
    return {
        {"DOROR2.PCX", door, false, "mosaic picture in 64..255; 1 is the stamp and meter colour"},
        {"BRIGHT.PCX", stamp, false,
         "stamp for (80, 130): its pixels of value 1; same palette as DOROR2"}};
}

}  // namespace paint
