/*
 * Models the mascot as a distance function and renders him to a colour canvas with a coverage
 * mask. renderMascot marches one ray per grid point through Mascot::distance, which takes the
 * nearest of head, body, wall and fingers and reports the part it belongs to. That part number
 * travels in the hit to shade, where it picks the colours. A last pass compares neighbouring hits
 * to draw the outlines, so it needs the whole grid marched first. The pose moves the queried
 * points rather than the shapes.
 */
#include "mascot.h"

#include <cmath>

namespace paint {
namespace {

constexpr Vec3 kNeckPivot{0, -0.9f, -0.1f};
constexpr Vec3 kEyeLeft{-0.36f, 0.12f, 0.80f}, kEyeRight{0.36f, 0.12f, 0.80f};
constexpr float kEyeRadius = 0.26f;
constexpr float kCameraDistance = 12;

// Keeps the nearest part so far. The comparison is strict, so on a tie the part offered first
// stays.
void pick(float& best, int& part, float d, int p) {
    if (d < best) best = d, part = p;
}

float eyeLid(Vec3 q, Vec3 eye, bool closed) {
    // The lid is a ball slightly larger than the eye. Open, max() cuts it with a half-space and
    // keeps what lies above the edge: 0.045 over the eye's centre, rising towards the outer corner
    // on both sides.
    float lid = sdSphere(q - eye, kEyeRadius + 0.022f);
    // Open, the lids hang half way down: a smug look.
    if (!closed)
        lid = std::max(lid,
                       (eye.y + 0.045f + 0.05f * (q.x - eye.x) * (eye.x < 0 ? -1.0f : 1.0f)) - q.y);
    return lid;
}

// Distance in the frontal plane from (x, y) to the smirk.
float smirkDistance(float x, float y) {
    // Beyond the corners 1 means no mouth, far above the 0.035 that shade tests for. The corners
    // differ in height, which makes the smirk: the curve is about -0.46 at x = -0.36 and -0.32 at
    // x = 0.42.
    if (x < -0.36f || x > 0.42f) return 1;
    float curve = -0.56f + 0.9f * (x - 0.02f) * (x - 0.02f) * (x < 0 ? 1.0f : 1.4f) + 0.09f * x;
    return std::fabs(y - curve);
}

}  // namespace

MascotLook defaultMascotLook() {
    MascotLook l;
    l.dark[kSkin] = {26, 11, 10}, l.light[kSkin] = {62, 45, 34}, l.shine[kSkin] = {63, 58, 50},
    l.shininess[kSkin] = 18;
    l.dark[kHair] = {2, 3, 12}, l.light[kHair] = {14, 26, 56}, l.shine[kHair] = {44, 58, 63},
    l.shininess[kHair] = 26;
    l.dark[kEyeWhite] = {30, 32, 44}, l.light[kEyeWhite] = {62, 62, 63},
    l.shine[kEyeWhite] = {63, 63, 63}, l.shininess[kEyeWhite] = 40;
    // The lids copy the skin, so the skin's colours must be set before this line.
    l.dark[kLid] = l.dark[kSkin], l.light[kLid] = l.light[kSkin], l.shine[kLid] = l.shine[kSkin],
    l.shininess[kLid] = 18;
    l.dark[kBrow] = {2, 2, 8}, l.light[kBrow] = {10, 16, 36}, l.shine[kBrow] = {20, 30, 50},
    l.shininess[kBrow] = 10;
    l.dark[kLens] = {4, 4, 10}, l.light[kLens] = {40, 44, 56}, l.shine[kLens] = {63, 63, 63},
    l.shininess[kLens] = 60;
    l.dark[kFrame] = {6, 6, 10}, l.light[kFrame] = {40, 40, 48}, l.shine[kFrame] = {63, 63, 63},
    l.shininess[kFrame] = 40;
    l.dark[kJacket] = {2, 1, 5}, l.light[kJacket] = {20, 16, 30}, l.shine[kJacket] = {50, 40, 63},
    l.shininess[kJacket] = 14;
    l.dark[kShirt] = {22, 22, 34}, l.light[kShirt] = {60, 60, 62}, l.shine[kShirt] = {63, 63, 63},
    l.shininess[kShirt] = 8;
    l.dark[kWall] = {16, 12, 32}, l.light[kWall] = {56, 54, 63}, l.shine[kWall] = {63, 63, 63},
    l.shininess[kWall] = 12;
    return l;
}

// Takes a point into the head's upright frame by undoing the tilt first and then the turn, both
// about the neck. Rotation keeps lengths, so distances measured there hold in the scene too.
Vec3 Mascot::toHead(Vec3 p) const {
    Vec3 q = p - kNeckPivot;
    q = rotateZ(q, pose_.headTilt);
    q = rotateY(q, -pose_.headTurn);
    return q + kNeckPivot;
}

float Mascot::head(Vec3 q, int& part) const {
    float best = 1e9f;
    // Skull, cheeks, ears and nose in one smooth skin.
    float skin = sdEllipsoid(q, {1.0f, 1.08f, 0.98f});
    skin = smoothUnion(skin, sdEllipsoid(q - Vec3{0, -0.45f, 0.12f}, {0.8f, 0.58f, 0.78f}), 0.3f);
    // Taking |x| folds both sides onto one, so a single ellipsoid gives two ears; the hair at the
    // sides, lenses and frame arms do the same.
    Vec3 ear{std::fabs(q.x) - 0.98f, q.y + 0.02f, q.z + 0.05f};
    skin = smoothUnion(skin, sdEllipsoid(ear, {0.14f, 0.26f, 0.2f}), 0.08f);
    skin = smoothUnion(skin, sdEllipsoid(q - Vec3{0, -0.2f, 0.98f}, {0.15f, 0.13f, 0.16f}), 0.08f);
    pick(best, part, skin, kSkin);
    // Eyes and lids.
    const Vec3 eye = q.x < 0 ? kEyeLeft : kEyeRight;
    pick(best, part, sdSphere(q - eye, kEyeRadius), kEyeWhite);
    pick(best, part, eyeLid(q, eye, pose_.eyesClosed), kLid);
    // Brows: the right one raised.
    float brows = std::min(sdCapsule(q, {-0.56f, 0.37f, 0.83f}, {-0.16f, 0.42f, 0.95f}, 0.06f),
                           sdCapsule(q, {0.16f, 0.46f, 0.94f}, {0.56f, 0.52f, 0.82f}, 0.06f));
    pick(best, part, brows, kBrow);
    // The quiff.
    float hair = sdEllipsoid(rotateX(q - Vec3{0, 1.06f, -0.04f}, -0.3f), {1.0f, 0.52f, 0.85f});
    hair = smoothUnion(
        hair, sdEllipsoid(rotateX(q - Vec3{0.08f, 1.32f, 0.42f}, -0.5f), {0.62f, 0.3f, 0.5f}),
        0.2f);
    hair = smoothUnion(hair, sdEllipsoid(q - Vec3{0, 0.5f, -0.42f}, {1.03f, 0.78f, 0.68f}), 0.25f);
    Vec3 side{std::fabs(q.x) - 0.9f, q.y - 0.35f, q.z + 0.05f};
    hair = smoothUnion(hair, sdEllipsoid(side, {0.17f, 0.36f, 0.3f}), 0.12f);
    pick(best, part, hair, kHair);
    // Shades pushed up on the forehead.
    Vec3 lens{std::fabs(q.x) - 0.35f, q.y - 0.64f, q.z - 0.8f};
    pick(best, part, sdEllipsoid(rotateX(lens, 0.45f), {0.3f, 0.17f, 0.05f}), kLens);
    float frame = sdCapsule(q, {-0.1f, 0.69f, 0.9f}, {0.1f, 0.69f, 0.9f}, 0.035f);
    Vec3 arm{std::fabs(q.x), q.y, q.z};
    frame = std::min(frame, sdCapsule(arm, {0.6f, 0.7f, 0.62f}, {0.96f, 0.62f, -0.05f}, 0.03f));
    pick(best, part, frame, kFrame);
    return best;
}

float Mascot::body(Vec3 p, int& part) const {
    Vec3 b = rotateY(p - kNeckPivot, -pose_.bodyTurn) + kNeckPivot;
    float neck = sdCapsule(b, {0, -0.7f, -0.12f}, {0, -1.5f, -0.16f}, 0.42f);
    float torso = sdEllipsoid(b - Vec3{0, -1.98f, -0.2f}, {1.65f, 0.72f, 0.72f});
    torso =
        smoothUnion(torso, sdEllipsoid(b - Vec3{0, -2.75f, -0.15f}, {1.35f, 1.1f, 0.74f}), 0.4f);
    // The chest runs on below every picture's bottom edge.
    torso = smoothUnion(torso, sdEllipsoid(b - Vec3{0, -4.6f, -0.15f}, {1.45f, 2.2f, 0.74f}), 0.3f);
    // Arms hang in the sleeves at both sides.
    Vec3 arm{std::fabs(b.x), b.y, b.z};
    torso = smoothUnion(torso, sdCapsule(arm, {1.3f, -2.05f, -0.2f}, {1.55f, -5.5f, -0.1f}, 0.4f),
                        0.15f);
    // Lapels stand off the chest along the open neck.
    Vec3 lapel{std::fabs(b.x) - 0.42f, b.y + 2.1f, b.z - 0.5f};
    torso = smoothUnion(torso, sdEllipsoid(rotateZ(lapel, -0.45f), {0.16f, 0.6f, 0.12f}), 0.1f);
    float best = 1e9f;
    pick(best, part, neck, kSkin);
    // The shirt is no shape of its own but a colour on the front of the torso. Its half-width
    // grows downwards until it meets the cap: 0.204 at y = -1.8, and 0.48 from about y = -2.46.
    if (torso < best) {
        best = torso;
        // The shirt shows in a V down the front.
        bool vee = b.z > 0 && std::fabs(b.x) < std::min(0.48f, 0.12f + (-1.6f - b.y) * 0.42f) &&
                   b.y < -1.4f;
        part = vee ? kShirt : kJacket;
    }
    return best;
}

float Mascot::distance(Vec3 p, int& part) const {
    float best = 1e9f;
    Vec3 q = toHead(p);
    // Away from the head, the distance to a ball round it replaces the costly head(). It must not
    // exceed the true distance, or a ray could step through the surface, so anything added to the
    // head has to fit inside this ball.
    float bound = length(q - Vec3{0, 0.25f, 0}) - 1.75f;
    if (bound < 0.2f) {
        int headPart = -1;
        float d = head(q, headPart);
        if (d < best) best = d, part = headPart;
    } else {
        best = bound;
        part = kSkin;
    }
    if (pose_.body) {
        int bodyPart = -1;
        float d = body(p, bodyPart);
        if (d < best) best = d, part = bodyPart;
    }
    if (pose_.peeking) {
        // A wall in front of the chin, and four fingers of each hand curled over it.
        float wall = sdRoundBox(p - Vec3{0, pose_.wallTop - 10, 1.4f}, {60, 10, 0.16f}, 0.06f);
        if (wall < best) best = wall, part = kWall;
        Vec3 h{std::fabs(p.x), p.y, p.z};
        float fingers = 1e9f;
        for (int i = 0; i < 4; ++i) {
            // The spacing of 0.17 is twice the finger radius, so neighbours just touch at their
            // upper ends. |x| gives the second hand.
            float x = 0.72f + 0.17f * i;
            float top = pose_.wallTop + 0.22f;
            fingers = std::min(
                fingers, sdCapsule(h, {x, top, 1.15f}, {x + 0.02f, top - 0.3f, 1.68f}, 0.085f));
        }
        if (fingers < best) best = fingers, part = kSkin;
    }
    return best;
}

Rgb Mascot::shade(const Hit& hit, Vec3 ray, const MascotLook& look) const {
    const Vec3 n = hit.normal;
    const Vec3 light = normalize({-0.5f, 0.6f, 0.65f});
    const int part = hit.material;
    if (part == kLens) {
        Vec3 r = reflectRay(ray, n);
        // A reflection going up takes the top of the metal's band and one going down the bottom:
        // r.y = 0 gives 0.5, and r.y = -0.5 gives 0.8.
        float band = std::clamp(0.5f - r.y * 0.6f, 0.0f, 1.0f);
        return reflect(look.lens, r.x * 0.3f, 0, 1, band);
    }
    // Light wraps past the edge of shadow: a surface side-on to it still gets 0.35 / 1.35, about
    // 0.26, and full dark comes at a dot product of -0.35.
    float wrap = std::clamp((dot(n, light) + 0.35f) / 1.35f, 0.0f, 1.0f);
    Rgb base = mix(look.dark[part], look.light[part], wrap);
    Vec3 q = toHead(hit.position);
    if (part == kEyeWhite) {
        const Vec3 eye = q.x < 0 ? kEyeLeft : kEyeRight;
        Vec3 dir = normalize(q - eye);
        Vec3 gaze = normalize(pose_.gaze);
        // Pupil and iris are cones about the gaze, roughly 22 and 33 degrees from its axis. Both
        // directions are in the head's frame, so the eyes turn with the head; a zero gaze has no
        // direction to normalize.
        float c = dot(dir, gaze);
        if (c > 0.93f)
            base = look.pupil;
        else if (c > 0.84f)
            base = mix(look.iris, look.light[kEyeWhite] * 0.5f, (0.93f - c) * 3);
    }
    // The mouth and lash lines are tested in x and y alone, so without the depth limit they would
    // show on the back of the head as well.
    if ((part == kSkin || part == kLid) && q.z > 0.3f) {
        if (part == kSkin && smirkDistance(q.x, q.y) < 0.035f) base = look.mouth;
        // Closed lids: the lash line along their lower edge.
        if (part == kLid && pose_.eyesClosed) {
            const Vec3 eye = q.x < 0 ? kEyeLeft : kEyeRight;
            float dx = q.x - eye.x;
            if (std::fabs(q.y - (eye.y - 0.06f - 0.9f * dx * dx)) < 0.032f && std::fabs(dx) < 0.25f)
                base = look.mouth;
        }
    }
    // The rim grows as the surface turns from the viewer: facing the ray it is 0, at a cosine of
    // 0.5 it is 0.125 of rimStrength, and edge-on it is all of it.
    float rim = std::pow(1 - std::clamp(-dot(ray, n), 0.0f, 1.0f), 3.0f) * look.rimStrength;
    float spec = std::pow(std::max(0.0f, dot(reflectRay(ray, n), light)), look.shininess[part]);
    return clamp63(base + look.rim * rim + look.shine[part] * (spec * 0.6f));
}

void MascotRender::paintOnto(Canvas& canvas) const {
    canvas.paint(coverage, [&](float x, float y) { return colour.at(int(x), int(y)); });
}

MascotRender renderMascot(const Mascot& mascot, const MascotLook& look, int width, int height,
                          float cx, float cy, float pixelsPerUnit, float outlineWidth) {
    Camera camera{{0, -0.4f, kCameraDistance}, {0, -0.4f, 0}};
    camera.fov = 1.0f / kCameraDistance;  // one unit of v is one model unit at the head
    // Rays are aimed so that the head centre (origin) falls on (cx, cy).
    const float offset = 0.4f * pixelsPerUnit;
    SceneFn scene = [&](Vec3 p, int& m) { return mascot.distance(p, m); };
    Bounds bounds{{{{0, 0.25f, 0}, 1.85f}}};
    if (mascot.hasBody()) {
        // Centres 2.4 apart with radius 2.3 overlap, so the chain has no gap from about y = -0.1
        // down to -9.5.
        for (float y : {-2.4f, -4.8f, -7.2f}) bounds.spheres.push_back({{0, y, 0}, 2.3f});
    }
    // A wall along the bottom: a row of spheres over the part of it in view.
    if (mascot.isPeeking())
        for (float x = -12; x <= 12; x += 1.5f)
            bounds.spheres.push_back({{x, mascot.wallTop() - 1.2f, 1.4f}, 1.5f});
    HitGrid grid = marchGrid(scene, camera, width, height, cx, cy + offset, pixelsPerUnit, bounds);
    MascotRender out{Canvas(width, height), Mask(width, height)};
    // Rounded to whole samples and at least 1, so a width of 0 still draws a thin line.
    const int reach = std::max(1, int(outlineWidth + 0.5f));
    auto differs = [&](const Hit& a, const Hit& b) {
        if (a.hit != b.hit) return true;
        if (!a.hit) return false;
        // A depth jump within one part also counts as an edge, so a form standing in front of
        // another of the same colour gets a line.
        return a.material != b.material || std::fabs(a.t - b.t) > 0.18f;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Hit& h = grid.at(x, y);
            bool edge = false;
            for (int dy = -reach; dy <= reach && !edge; ++dy)
                for (int dx = -reach; dx <= reach && !edge; ++dx) {
                    if (dx * dx + dy * dy > reach * reach) continue;
                    // Neighbours off the grid repeat the border pixel, so a figure cut by the
                    // picture's edge gets no line along the cut.
                    int nx = std::clamp(x + dx, 0, width - 1),
                        ny = std::clamp(y + dy, 0, height - 1);
                    const Hit& o = grid.at(nx, ny);
                    // Each line is drawn on the nearer side of its edge.
                    if (differs(h, o) && (!o.hit || (h.hit && h.t <= o.t + 1e-4f))) edge = true;
                }
            if (edge) {
                out.colour.at(x, y) = look.outline;
                out.coverage.at(x, y) = 1;
            } else if (h.hit) {
                out.colour.at(x, y) = mascot.shade(h, grid.rays[std::size_t(y) * width + x], look);
                out.coverage.at(x, y) = 1;
            }
        }
    return out;
}

}  // namespace paint
