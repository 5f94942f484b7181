#include "parts/opening/strokes.h"

#include "display/draw.h"

void drawStroke(const Stroke& s, int dx, int dy, int colour) {
    switch (s.kind) {
        case Stroke::Kind::FilledBox:
            fillBox(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, colour);
            break;
        case Stroke::Kind::Line:
            drawLine(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, colour);
            break;
        case Stroke::Kind::Arc:
            drawCircle(s.x1 + dx, s.y1 + dy, s.radius, colour, Arc{s.start, s.end}, s.aspect);
            break;
        case Stroke::Kind::Fill:
            floodFill(s.x1 + dx, s.y1 + dy, colour);
            break;
    }
}

void drawStrokes(std::span<const Stroke> strokes, int dx, int dy, int colour) {
    for (const Stroke& s : strokes) drawStroke(s, dx, dy, colour);
}
