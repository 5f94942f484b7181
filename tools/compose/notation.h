#pragma once
// The compact text forms the song is written in: tracker note names, melodies
// with lengths in rows, chord symbols and one-character-per-row rhythm lines.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace compose {

// Pitches are semitone numbers: 0 is C-0, 57 is A-4 (440 Hz). XM note = pitch + 1.
int parsePitch(std::string_view name);  // "C-4", "F#5"

struct MelodyNote {
    int row = 0;         // from the start of the section
    int length = 1;      // in rows
    int pitch = -1;      // -1: a rest
    bool glide = false;  // slide into the note from the previous one
    bool bend = false;   // pitch rises through the note
};

// "A-4*3 C-5*3 E-5*2 | ..."  NOTE*ROWS or r*ROWS (a rest). A leading ~ glides
// into the note, a trailing / bends it upwards. '|' is a bar line and must fall
// on a bar boundary; the lengths must add up to `total_rows`.
std::vector<MelodyNote> parseMelody(std::string_view text, int total_rows);

struct Chord {
    int root = 0;                     // pitch class, 0 is C
    std::vector<int> tones;           // semitones above the root, lowest first
    std::array<int, 3> pad{0, 4, 7};  // the three tones the pad voices play
    int third = 4;                    // what a bass figure's '3' plays
    int arp_x = 4, arp_y = 7;         // arpeggio effect offsets
};

// "Am", "F", "Fmaj7", "Em7", "Am9", "Esus4", "Cadd9", "G7", "F#m" ...
Chord parseChord(std::string_view symbol);
// One chord per bar; '.' repeats the previous bar's chord.
std::vector<Chord> parseChords(std::string_view text, int bars);
Chord transposed(Chord chord, int semitones);

// A rhythm line, one character per row; blanks are ignored.
std::string parseSteps(std::string_view text, int rows);

}  // namespace compose
