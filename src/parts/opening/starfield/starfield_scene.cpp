/*
 * Animates the stars against a millisecond countdown, whose 150 ms phases also cue the ball
 * rosettes, the remark and the end. The phase is read again for every star, so the rosettes grow
 * by one circle per star handled and the scene can end partway through a pass over the table.
 */
#include <array>
#include <string_view>

#include "display/display.h"
#include "display/draw.h"
#include "display/numeric.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/opening_tables.h"
#include "parts/opening/rosette_step.h"
#include "stage/countdown_timer.h"

namespace {

constexpr std::uint16_t kFlightMs = 5000;

constexpr std::string_view kRemarkShown =
    "                       whut?! another starfield?(!) turn that VUSK off !";
// One blank more than the shown text, so the black copy lands one column further right.
constexpr std::string_view kRemarkHidden =
    "                        whut?! another starfield?(!) turn that VUSK off !";
static_assert(kRemarkShown.size() == 72 && kRemarkHidden.size() == 73);
constexpr int kRemarkRow = 28;

// The small rosettes that become the letter balls.
constexpr float kBallStartY = 360;
constexpr float kBallStartX[8] = {130, 180, 230, 280, 330, 380, 430, 480};
constexpr float kBallRadius = 10;
constexpr float kBallAdvance = 10;

struct BallRosettes {
    std::array<float, 8> x, y;
    float heading = 0;
};

// One heading serves all the balls in turn. A ball still exactly at its start point resets it to
// 90, so each rosette begins with the same turn.
void growBall(BallRosettes& balls, int ball) {
    float& x = balls.x[ball - 1];
    float& y = balls.y[ball - 1];
    if (x == kBallStartX[ball - 1] && y == kBallStartY) balls.heading = 90;
    drawCircle(numeric::roundInt(x), numeric::roundInt(y), kBallRadius, 15);
    turnAndAdvance(x, y, balls.heading, kBallAdvance);
}

void plotStar(const Star& star, int colour) {
    setPixel(numeric::roundInt(double(star.x) * star.scale / 2 + 320),
             numeric::roundInt(double(star.y) * star.scale / 2 + 240), colour);
}

void createStars() {
    for (Star& star : StarTable) {
        star.x = float(numeric::floorInt(double(rnd()) * 640) - 320);
        int y;
        // Redraws y until it lies in -40..80, a band around the centre row; x may span the full
        // width.
        do {
            y = numeric::floorInt(double(rnd()) * 480) - 240;
        } while (y + 240 < 200 || y + 240 > 320);
        star.y = float(y);
        star.scale = float(numeric::roundInt(double(rnd()) * 3));
        constexpr int kColours[3] = {7, 8, 15};
        star.colour = float(kColours[numeric::floorInt(double(rnd()) * 3)]);
        plotStar(star, numeric::roundInt(star.colour));
    }
}

// The remark line at the bottom and the arrow pointing up at the stars.
void drawRemark(std::string_view text, int colour) {
    // From row 1, 27 line ends bring the cursor to row 28.
    locateText(1, 1);
    for (int i = 0; i < kRemarkRow - 1; ++i) printText("", true);
    setTextColour(colour);
    printText(text, true);
    drawCircle(150, 360, 100, colour, Arc{3.14159f, 4.7124f}, 0.75f);
    drawLine(50, 360, 25, 375, colour);
    drawLine(50, 360, 75, 375, colour);
}

}  // namespace

// Rounds to the nearest step: with 4250 ms left, 750 / 150 gives phase 5, where the first ball
// starts growing.
int flightPhase(std::uint16_t left) {
    return numeric::roundInt((kFlightMs - left) / 150.0);
}

void starfieldScene() {
    BallRosettes balls;
    for (int i = 0; i < 8; ++i) balls.x[i] = kBallStartX[i], balls.y[i] = kBallStartY;
    createStars();
    CountdownTimer::set(1, kFlightMs);
    for (;;) {
        int phase = 0;
        for (Star& star : StarTable) {
            phase = flightPhase(CountdownTimer::read(1));
            if (phase >= 5 && phase <= 12) growBall(balls, phase - 4);
            // Erasing must come before the scale changes, because the pixel position is computed
            // from the scale.
            plotStar(star, 0);
            star.scale = float(double(star.scale) + 0.06);
            // Until phase 20 a star past scale 3 restarts at the centre; after that the stars fly
            // on outwards and the field thins. At phase 30 the rest turn black.
            if (star.scale > 3 && phase < 20) star.scale = 0;
            if (phase == 30) star.colour = 0;
            if (phase == 31) return;  // in the middle of a frame
            plotStar(star, numeric::roundInt(star.colour));
        }
        // Uses the phase read for the last star of the pass. The remark appears at 14 and 19 and
        // is overdrawn in black at 17 and 23, so it shows twice.
        if (phase == 14 || phase == 19) drawRemark(kRemarkShown, 12);
        if (phase == 17 || phase == 23) drawRemark(kRemarkHidden, 0);
    }
}
