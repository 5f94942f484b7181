/*
 * Builds the logo scene largely by changing palette colours under pixels already drawn. The steps
 * depend on their order: the rosettes are drawn while their attributes are still black, then
 * coloured, and the logo is cut out of the result.
 */
#include "display/display.h"
#include "display/draw.h"
#include "parts/opening/attribute_colour.h"
#include "parts/opening/opening_scenes.h"
#include "parts/opening/rosettes_logo/rosettes.h"
#include "parts/opening/zb3_logo.h"

void fadeScreenToWhite() {
    clearScreen();
    // Attribute 15 is black before the fill, so the filled screen stays dark until the loop raises
    // it to white.
    setAttributeRgb(15, 0, 0, 0);
    floodFill(0, 0, 15);
    for (int attribute : {2, 1, 4, 9, 10, 12}) setAttributeRgb(attribute, 0, 0, 0);
    for (int level = 1; level <= 63; ++level) {
        setAttributeRgb(15, level, level, level);
        pauseSeconds(0.03f);
    }
    pauseSeconds(0.5f);
}

void fadeInRosetteColours() {
    for (int level = 1; level <= 63; ++level) {
        // The dark attributes stop at 45 while the bright ones go on to 63, which keeps every 16th
        // circle distinct.
        if (level <= 45) {
            setAttributeRgb(1, 0, 0, level);
            setAttributeRgb(2, 0, level, 0);
            setAttributeRgb(4, level, 0, 0);
        }
        setAttributeRgb(9, 0, 0, level);
        setAttributeRgb(10, 0, level, 0);
        setAttributeRgb(12, level, 0, 0);
        pauseSeconds(0.03f);
    }
    pauseSeconds(1);
}

void revealLogo() {
    for (int glyph = 1; glyph <= 3; ++glyph) {
        drawLogoGlyph(glyph, LogoPass::Black);
        pauseSeconds(1);
    }
    // Everything reachable from the corner goes black; the bands the logo's
    // outlines enclose keep their white.
    floodFill(0, 0, 0);
    pauseSeconds(1);
    for (int glyph = 1; glyph <= 3; ++glyph) drawLogoGlyph(glyph, LogoPass::Colour);
    pauseSeconds(1);
}

void rosettesAndLogoScene() {
    fadeScreenToWhite();
    drawRosettes();
    fadeInRosetteColours();
    revealLogo();
}
