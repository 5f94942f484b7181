// The show's soundtrack, in A minor at 126 BPM: a calm opening, a build-up,
// the main theme, variations, a breakdown, a climax a whole tone higher and a
// slowing ending that rings out into the loop.
#include "song_sheet.h"

namespace compose {
namespace {

// clang-format off
// ---- Drums ---------------------------------------------------------------

const Groove kHatsOnly{
    .hats  = "..o. ..o. ..o. ..o."};
const Groove kPulse{
    .kick  = "x... x... x... x...",
    .hats  = "..o. ..o. ..o. ..x."};
const Groove kBuild{
    .kick  = "x... x... x... x...",
    .snare = ".... x... .... x...",
    .hats  = "o.x. o.x. o.x. o.x."};
// In a hats line 'O' is the open hat, not an accent, so the hat rings open on rows 2, 6, 10 and
// 14, halfway between the kicks.
const Groove kMain{
    .kick  = "x... x... x... x...",
    .snare = ".... X... .... X...",
    .hats  = "ooOo ooOo ooOo ooOo"};
const Groove kBreaks{
    .kick  = "x... ..x. ..x. ....",
    .snare = ".... X... .... X..o",
    .hats  = "xoxo xoxo xoxo xoxo"};
const Groove kDrive{
    .kick  = "X... x... X... x...",
    .snare = ".... X... .... X.o.",
    .hats  = "ooOo ooOo ooOo ooOx"};
// One accented snare on row 8, where kMain has two on rows 4 and 12, makes the beat feel half as
// fast while tempo and row count stay the same.
const Groove kHalf{
    .kick  = "x... .... ..x. ....",
    .snare = ".... .... X... ....",
    .hats  = "o.o. o.o. o.o. o.o."};
// A fill takes the place of the groove in a section's last bar, so it has to carry its own kick
// and hats. The hats stop at row 8 and leave the rest of the bar to the snare, which ends in four
// accents.
const Groove kSnareFill{
    .kick  = "x... .... x... ....",
    .snare = ".... x..x .xxx XXXX",
    .hats  = "o.o. o.o. .... ...."};
const Groove kTomFill{
    .kick  = "x... .... x... ....",
    .snare = ".... X... .... ....",
    .hats  = "o.o. o.o. .... ....",
    .perc  = ".... .... 1122 3344"};

// ---- Bass, arpeggio and bell figures (one bar each) ----------------------

constexpr const char* kBassDrone   = "R... .... .... ....";
constexpr const char* kBassPulse   = "R.R. R.R. R.R. R.R.";
constexpr const char* kBassOctave  = "R.O. R.O. R.O. R.O.";
// The root sounds on rows 0, 3, 8 and 11, the octave on row 6 and the fifth on row 13; each '^'
// cuts the note before it short. The 'N' on row 15 depends on the next chord: in a bar of Am
// followed by F it plays E, a semitone below F.
constexpr const char* kBassGroove  = "R.^R .^O^ R.^R .5^N";
// The 'N' on row 14 leads into the next bar's root. Where '.' repeats the chord, it steps a
// semitone off the root and back again.
constexpr const char* kBassWalk    = "R... .... 5... ..N.";
constexpr const char* kBassHalf    = "R... .... 5... ..^.";

constexpr const char* kArpHalf     = "x... .... x... ....";
// Strikes on rows 0, 3, 6 and then 8, 11, 14 divide each half bar into 3 + 3 + 2, the rhythm that
// also opens theme A: A-4*3 C-5*3 E-5*2.
constexpr const char* kArpDrive    = "x..x ..x. x..x ..x.";

constexpr const char* kBellSlow    = "0... 2... 1... 3...";
constexpr const char* kBellEighths = "0.1. 2.3. 4.3. 2.1.";
constexpr const char* kBellSparkle = "0.2. 1.3. 2.4. 3.5.";

// ---- Melodies (lengths in rows, 16 rows a bar) ---------------------------

constexpr const char* kTeaser =
    "A-4*3 C-5*3 E-5*10 | r*16 | G-4*3 C-5*3 E-5*10 | r*16";
// The last note is held through bars three and four, so no '|' can stand inside it. The sections
// that use it also set .roll, whose snare covers the same two bars.
constexpr const char* kRiser =
    "r*16 | r*16 | E-4*32/";

// A melody has to fill the 64 rows of its section; the first bar here is 3 + 3 + 2 + 6 + 2 = 16.
// Write it in the home key, as .transpose moves it together with the chords: with 2, A-4 (57)
// sounds as B-4 (59).
constexpr const char* kThemeA1 =
    "A-4*3 C-5*3 E-5*2 A-5*6 G-5*2 | F-5*3 E-5*3 C-5*2 A-4*6 C-5*2 | "
    "G-4*3 C-5*3 E-5*2 G-5*4 E-5*2 D-5*2 | D-5*10 r*2 B-4*2 D-5*2";
// The last bar needs an E major chord under it: G#5, reached by a slide from E-5, is that chord's
// third and would clash with the G of Em.
constexpr const char* kThemeA2 =
    "A-4*3 C-5*3 E-5*2 A-5*6 B-5*2 | C-6*3 B-5*3 A-5*2 F-5*6 A-5*2 | "
    "G-5*3 F-5*3 D-5*2 B-4*4 D-5*2 F-5*2 | E-5*6 ~G#5*2 B-5*8";
constexpr const char* kThemeB1 =
    "D-5*2 F-5*2 A-5*8 G-5*2 F-5*2 | E-5*6 C-5*2 A-4*6 C-5*2 | "
    "F-5*2 A-5*2 C-6*8 B-5*2 A-5*2 | B-5*4 G#5*4 E-5*8";
constexpr const char* kThemeB2 =
    "D-5*2 F-5*2 A-5*8 G-5*2 A-5*2 | B-5*6 A-5*2 G-5*4 D-5*4 | "
    "E-5*2 G-5*2 C-6*8 B-5*2 C-6*2 | B-5*6 C-6*2 B-5*4 G#5*4";

// kRunsA and kSongA are written over the same chords, Fmaj7 G Em7 Am, and kRunsB and kSongB share
// Dm7 G Cmaj7 E, so a runs line can replace the matching song line without touching the harmony.
constexpr const char* kRunsA =
    "A-5*2 C-6*2 E-6*2 C-6*2 A-5*2 G-5*2 A-5*4 | G-5*2 B-5*2 D-6*2 B-5*2 G-5*2 F-5*2 G-5*4 | "
    "G-5*2 B-5*2 E-6*2 D-6*2 B-5*2 G-5*2 E-5*4 | C-6*6 B-5*2 ~A-5*8";
constexpr const char* kRunsB =
    "F-5*2 A-5*2 C-6*2 A-5*2 F-5*2 E-5*2 F-5*4 | D-6*2 B-5*2 G-5*2 B-5*2 D-6*2 E-6*2 D-6*4 | "
    "E-5*2 G-5*2 B-5*2 G-5*2 E-6*4 D-6*4 | B-5*6 C-6*2 B-5*4 G#5*4";
// The closing rest leaves room for the echo, which runs three rows behind: A-5 lasts through row
// 11 of its bar and its echo through row 14, clear of the next section.
constexpr const char* kSongA =
    "E-6*8 C-6*8 | D-6*8 B-5*8 | B-5*8 G-5*4 E-5*4 | A-5*12 r*4";
constexpr const char* kSongB =
    "F-5*8 A-5*8 | G-5*8 D-6*8 | E-6*8 D-6*4 C-6*4 | B-5*12 r*4";

constexpr const char* kSoloA =
    "B-5*8 G-5*4 E-5*4 | D-5*6 E-5*2 G-5*8 | C-6*8 B-5*4 A-5*4 | E-5*12 r*4";
constexpr const char* kSoloB =
    "A-5*6 G-5*2 E-5*8 | D-5*6 E-5*2 G-5*4 B-5*4 | B-5*8 G-5*8 | A-5*16";

// Played without the climax's transpose. The section before ends on E raised to F#, so the opening
// F enters a semitone lower and brings the song back to its home key.
constexpr const char* kHomeward =
    "A-5*8 C-6*8 | B-5*8 D-6*8 | E-6*16 | E-6*8 D-6*4 B-5*4";
// D-6 in the third bar is the suspended fourth of Asus4, and it falls to C#6, the major third of
// A, in the last. Change the melody and the section's chords together, or this resolution is lost.
constexpr const char* kFarewell =
    "C-6*8 A-5*8 | B-5*8 D-6*8 | D-6*16 | C#6*16";

// ---- The song, one section (pattern) of four bars a line -----------------

using enum PadStyle;
using enum LeadVoice;

// Sections play in the order listed. The fields of an entry must follow their order of declaration
// in Section, or it does not compile; those left out keep their defaults, such as level 100 and no
// drums. A tempo holds until the next change: farewell steps down every eight rows from row 32,
// from 126 to 100, and last light stays there. The first section therefore sets kBpm on row 0, or
// the song would come round the loop at 100.
const std::vector<Section> kSections = {
    // Opening picture and the logo scene: plain chords on the pads alone, then
    // their ninths and sevenths over bass and bell.
    {.name = "dawn", .chords = "Am . F .", .level = 70,
     .pad = Slow, .tempo = {{0, kBpm}}},
    {.name = "dawn 2", .chords = "Am9 . Fmaj7 .", .level = 70,
     .bass = kBassDrone, .pad = Slow, .bell = kBellSlow},
    {.name = "dawn 3", .chords = "Dm9 . Esus4 E", .level = 72,
     .bass = kBassDrone, .pad = Slow, .arp = kArpHalf, .bell = kBellSlow},
    {.name = "dawn 4", .chords = "Am9 . Fmaj7 G", .level = 75, .groove = &kHatsOnly,
     .bass = kBassDrone, .pad = Slow, .arp = kArpHalf, .bell = kBellEighths},

    // Build-up through the starfield and the title card.
    {.name = "build 1", .chords = "Am F C G", .level = 80, .groove = &kPulse,
     .bass = kBassPulse, .pad = Strings, .arp = kArpHalf, .bell = kBellEighths},
    {.name = "build 2", .chords = "Am F C G", .level = 85, .groove = &kBuild,
     .bass = kBassOctave, .lead = kTeaser, .pad = Strings, .arp = kArpHalf},
    {.name = "build 3", .chords = "Dm F G E", .level = 90, .groove = &kBuild, .roll = true,
     .bass = kBassOctave, .lead = kRiser, .pad = Strings, .arp = kArpDrive},

    // Main theme from the credits on.
    {.name = "theme A1", .chords = "Am F C G", .groove = &kMain, .crash = true,
     .bass = kBassGroove, .lead = kThemeA1, .pad = Strings, .arp = kArpHalf},
    {.name = "theme A2", .chords = "Am F G E", .groove = &kMain, .fill = &kSnareFill,
     .bass = kBassGroove, .lead = kThemeA2, .pad = Strings, .arp = kArpHalf},
    {.name = "theme B1", .chords = "Dm Am F E", .groove = &kMain, .crash = true,
     .bass = kBassGroove, .lead = kThemeB1, .pad = Strings, .arp = kArpDrive},
    {.name = "theme B2", .chords = "Dm G C E", .groove = &kMain, .fill = &kTomFill,
     .bass = kBassGroove, .lead = kThemeB2, .pad = Strings, .arp = kArpDrive},

    // Variations.
    {.name = "runs A", .chords = "Fmaj7 G Em7 Am", .groove = &kBreaks, .crash = true,
     .bass = kBassOctave, .lead = kRunsA, .pad = Gate, .arp = kArpDrive},
    {.name = "runs B", .chords = "Dm7 G Cmaj7 E", .groove = &kBreaks, .fill = &kSnareFill,
     .bass = kBassOctave, .lead = kRunsB, .pad = Gate, .arp = kArpDrive},
    {.name = "song A", .chords = "Fmaj7 G Em7 Am", .groove = &kMain, .crash = true,
     .bass = kBassGroove, .lead = kSongA, .pad = Strings, .arp = kArpHalf, .bell = kBellEighths},
    {.name = "song B", .chords = "Dm7 G Cmaj7 E", .groove = &kMain, .fill = &kTomFill,
     .bass = kBassGroove, .lead = kSongB, .pad = Strings, .arp = kArpHalf, .bell = kBellEighths},
    {.name = "theme A1 again", .chords = "Am F C G", .groove = &kBreaks, .crash = true,
     .bass = kBassGroove, .lead = kThemeA1, .pad = Strings, .arp = kArpDrive},
    {.name = "theme A2 again", .chords = "Am F G E", .groove = &kBreaks, .fill = &kSnareFill,
     .bass = kBassGroove, .lead = kThemeA2, .pad = Strings, .arp = kArpDrive},

    // Breakdown, then a second build.
    {.name = "breakdown 1", .chords = "Fmaj7 . G .", .level = 72, .crash = true,
     .bass = kBassWalk, .pad = Slow, .bell = kBellSlow},
    {.name = "breakdown 2", .chords = "Em7 . Am9 .", .level = 72, .groove = &kHatsOnly,
     .bass = kBassWalk, .lead = kSoloA, .pad = Slow, .bell = kBellSlow},
    {.name = "breakdown 3", .chords = "Fmaj7 G Em7 Am", .level = 80, .groove = &kPulse,
     .bass = kBassPulse, .lead = kSoloB, .pad = Strings, .arp = kArpHalf},
    {.name = "build 4", .chords = "Dm F G E", .level = 88, .groove = &kBuild, .roll = true,
     .bass = kBassOctave, .lead = kRiser, .pad = Strings, .arp = kArpDrive},
    {.name = "runs A again", .chords = "Fmaj7 G Em7 Am", .groove = &kMain, .crash = true,
     .bass = kBassGroove, .lead = kRunsA, .pad = Gate, .arp = kArpDrive},
    {.name = "runs B again", .chords = "Dm7 G Cmaj7 E", .groove = &kMain, .fill = &kSnareFill,
     .bass = kBassGroove, .lead = kRunsB, .pad = Gate, .arp = kArpDrive},
    {.name = "theme A1 late", .chords = "Am F C G", .groove = &kBreaks, .crash = true,
     .bass = kBassGroove, .lead = kThemeA1, .pad = Strings, .arp = kArpHalf, .bell = kBellEighths},
    {.name = "theme B2 late", .chords = "Dm G C E", .groove = &kBreaks, .fill = &kTomFill,
     .bass = kBassGroove, .lead = kThemeB2, .pad = Strings, .arp = kArpDrive, .bell = kBellEighths},

    // Climax, a whole tone up, with a drop in the middle.
    {.name = "climax A1", .chords = "Am F C G", .transpose = 2, .level = 104, .groove = &kDrive,
     .crash = true, .bass = kBassGroove, .lead = kThemeA1, .voice = Double, .pad = Gate,
     .arp = kArpDrive, .bell = kBellSparkle},
    {.name = "climax A2", .chords = "Am F G E", .transpose = 2, .level = 104, .groove = &kDrive,
     .fill = &kSnareFill, .bass = kBassGroove, .lead = kThemeA2, .voice = Double, .pad = Gate,
     .arp = kArpDrive, .bell = kBellSparkle},
    {.name = "climax B1", .chords = "Dm Am F E", .transpose = 2, .level = 104, .groove = &kDrive,
     .fill = &kTomFill, .crash = true, .bass = kBassGroove, .lead = kThemeB1, .voice = Double,
     .pad = Strings, .arp = kArpDrive, .bell = kBellSparkle},
    {.name = "drop", .chords = "Fmaj7 G Am9 .", .transpose = 2, .level = 78, .crash = true,
     .roll = true, .bass = kBassWalk, .pad = Slow, .bell = kBellEighths},
    {.name = "climax runs A", .chords = "Fmaj7 G Em7 Am", .transpose = 2, .level = 106,
     .groove = &kDrive, .crash = true, .bass = kBassGroove, .lead = kRunsA, .voice = Double,
     .pad = Gate, .arp = kArpDrive, .bell = kBellSparkle},
    {.name = "climax runs B", .chords = "Dm7 G Cmaj7 E", .transpose = 2, .level = 106,
     .groove = &kDrive, .fill = &kTomFill, .bass = kBassGroove, .lead = kRunsB, .voice = Double,
     .pad = Gate, .arp = kArpDrive, .bell = kBellSparkle},
    {.name = "homeward", .chords = "F G E .", .level = 104, .groove = &kDrive, .crash = true,
     .roll = true, .bass = kBassOctave, .lead = kHomeward, .voice = Double, .pad = Strings,
     .arp = kArpDrive},

    // Ending under the wire sphere: half-time drums, slowing to a last chord.
    {.name = "ending A1", .chords = "Am F C G", .level = 86, .groove = &kHalf, .crash = true,
     .bass = kBassHalf, .lead = kThemeA1, .pad = Strings, .bell = kBellSlow},
    {.name = "ending A2", .chords = "Am F G E", .level = 80, .groove = &kHalf,
     .bass = kBassHalf, .lead = kThemeA2, .pad = Strings, .bell = kBellSlow},
    {.name = "farewell", .chords = "F G Asus4 A", .level = 76, .crash = true,
     .bass = kBassDrone, .lead = kFarewell, .pad = Slow, .arp = kArpHalf,
     .tempo = {{32, 118}, {40, 112}, {48, 106}, {56, 100}}},
    {.name = "last light", .chords = "A . . .", .level = 76,
     .pad = Slow, .bell = kBellSlow, .fade = -1},
};
// clang-format on

}  // namespace

// The span points into the vector above and stays valid while the program runs. That vector is
// filled during static initialisation, so a static initialiser in another source file could still
// find it empty.
std::span<const Section> songSections() {
    return kSections;
}

}  // namespace compose
