#include "display/draw.h"
#include "display/numeric.h"
#include "parts/opening/letter_balls/letter_ball_table.h"
#include "parts/opening/opening_scenes.h"

namespace {

constexpr float kStartRadius = 20;
constexpr double kRadiusStep = 1.41421;
constexpr int kOutwardMoves = 10, kReturnMoves = 20;

struct BallState {
    float x, y, radius;
};

void disc(const BallState& b, int colour) {
    const int x = numeric::roundInt(b.x), y = numeric::roundInt(b.y);
    drawCircle(x, y, numeric::roundInt(b.radius), colour);
    floodFill(x, y, colour);
}

// Erases the ball, moves it one step (direction +1 or -1) and draws it again.
void moveBall(BallState& b, const LetterBall& ball, int direction) {
    disc(b, 0);
    b.x = float(b.x + direction * double(ball.step_x));
    b.y = float(b.y + direction * double(ball.step_y));
    b.radius = float(b.radius + direction * kRadiusStep);
    disc(b, 15);
}

void drawLiftedLetter(const LetterBall& ball, int colour) {
    for (int i = 0; i < int(ball.letter.size()); ++i) {
        const bool odd = i == ball.odd_stroke;
        drawStroke(ball.letter[i], odd ? ball.odd_dx : ball.lift_dx,
                   odd ? ball.odd_dy : ball.lift_dy, colour);
    }
}

void runLetterBall(const LetterBall& ball) {
    BallState b{ball.start_x, ball.start_y, kStartRadius};
    // Clears the white rosette the starfield left where the ball rises.
    floodFill(numeric::roundInt(ball.start_x + 10), 360, 0);
    for (int move = 0; move < kOutwardMoves; ++move) moveBall(b, ball, 1);
    drawLiftedLetter(ball, 0);
    pauseSeconds(0.5f);
    // Merged into the ball, so that the erasing fills of the return reach it.
    drawLiftedLetter(ball, 15);
    for (int move = 0; move < kReturnMoves; ++move) moveBall(b, ball, -1);
    floodFill(numeric::roundInt(b.x), numeric::roundInt(b.y), 0);
    if (ball.repair.ball != 0) {
        const LetterBall& other = kLetterBalls[ball.repair.ball - 1];
        drawStrokes(other.letter.subspan(ball.repair.first, ball.repair.count), 0, 0, 15);
    }
    drawStrokes(ball.letter, 0, 0, 15);
}

}  // namespace

void letterBallsScene() {
    for (const LetterBall& ball : kLetterBalls) runLetterBall(ball);
}
