#pragma once
// The scenes of show part 1 in the order the part runs them, each starting on
// the screen the one before leaves.
#include <cstdint>

// 640 x 480, the tables created, the random generator seeded from the clock.
void openingStartUp();

// Fade to white, the three rosettes, their colours, the logo revealed.
void rosettesAndLogoScene();
void fadeScreenToWhite();
void fadeInRosetteColours();
void revealLogo();

// The group name typed in on text row 20, then the logo and name slid up.
void typedNameAndSlidesScene();
void typeGroupName();
void slideTitleBlock();

// 600 stars flying out of the centre while the ball rosettes grow.
void starfieldScene();
// The 150 ms step of the flight for what channel 1 reads.
int flightPhase(std::uint16_t left);

// The eight letter balls, the three fades to white, the title card.
void letterBallsScene();
void fadeEverythingToWhite();
void whitenBackground(int level);
void whitenBrightAttributes(int level);
void whitenDarkAttributes(int level);
void titleCardScene();
