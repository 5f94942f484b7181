#pragma once
// The show's mascot: a smug cartoon dude with a quiff and chrome shades pushed
// up on his forehead, modelled with distance shapes and painted by the ray
// marcher. Several pictures show him in different poses and colours.
#include "canvas.h"
#include "materials.h"
#include "sdf.h"

namespace paint {

enum MascotPart {
    kSkin,
    kHair,
    kEyeWhite,
    kLid,
    kBrow,
    kLens,
    kFrame,
    kJacket,
    kShirt,
    kWall,
    kPartCount
};

struct MascotPose {
    float headTurn = 0;  // radians about the vertical; positive looks towards the viewer's right
    float headTilt = 0;  // radians, positive tilts the head towards the viewer's right shoulder
    float bodyTurn = 0;
    bool eyesClosed = false;
    bool body = true;
    bool peeking = false;        // hands gripping a wall instead of a body
    float wallTop = -0.75f;      // height of that wall's top edge, head units
    Vec3 gaze{0.18f, -0.1f, 1};  // where the eyes look, in the head's frame
};

// Light and dark colours of every part, a rim light and the outline.
struct MascotLook {
    Rgb dark[kPartCount];
    Rgb light[kPartCount];
    Rgb shine[kPartCount];
    float shininess[kPartCount];
    Rgb rim{40, 16, 48};
    float rimStrength = 0.7f;
    Rgb outline{2, 1, 6};
    Rgb iris{6, 26, 34}, pupil{1, 2, 4}, mouth{22, 4, 6};
    Metal lens = chromeMetal();
};

MascotLook defaultMascotLook();

class Mascot {
  public:
    explicit Mascot(const MascotPose& pose) : pose_(pose) {}

    float distance(Vec3 p, int& part) const;
    bool hasBody() const { return pose_.body; }
    bool isPeeking() const { return pose_.peeking; }
    float wallTop() const { return pose_.wallTop; }
    Rgb shade(const Hit& hit, Vec3 ray, const MascotLook& look) const;

  private:
    Vec3 toHead(Vec3 p) const;
    float head(Vec3 q, int& part) const;
    float body(Vec3 p, int& part) const;

    MascotPose pose_;
};

struct MascotRender {
    Canvas colour;  // painted where the figure is, elsewhere untouched (black)
    Mask coverage;  // figure and outline

    // Lays the figure over a canvas of the same grid.
    void paintOnto(Canvas& canvas) const;
};

// Paints the mascot on a width x height grid: the head centre lands at grid
// point (cx, cy) and one unit of the model spans `pixelsPerUnit` grid samples.
// The outline is `outlineWidth` samples wide.
MascotRender renderMascot(const Mascot& mascot, const MascotLook& look, int width, int height,
                          float cx, float cy, float pixelsPerUnit, float outlineWidth);

}  // namespace paint
