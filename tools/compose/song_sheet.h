#pragma once
// How the song is written down: a list of sections of four bars (one XM
// pattern each). A section names its chords and, for every part, a figure in
// the text forms of notation.h; the arranger turns the list into patterns.
#include <span>
#include <utility>
#include <vector>

namespace compose {

// One bar of drums, 16 rows per line, nullptr for a silent line.
// kick, snare, hats: '.' nothing, 'o' soft, 'x' normal, 'X' accent; hats 'O' open hat.
// perc: 'C' crash; '1' to '4' toms from high to low.
struct Groove {
    const char* kick = nullptr;
    const char* snare = nullptr;
    const char* hats = nullptr;
    const char* perc = nullptr;
};

enum class PadStyle {
    None,
    Slow,     // long swells, notes held across chords where they can be
    Strings,  // quicker attack, same voice leading
    Gate,     // strings chopped by a rhythmic volume pattern
};

enum class LeadVoice {
    Echo,    // the second lead channel repeats the lead three rows later, softer
    Double,  // the second lead channel plays along an octave lower
};

struct Section {
    const char* name;
    const char* chords;              // one chord per bar
    int transpose = 0;               // semitones, for chords and melody
    int level = 100;                 // loudness of every part, in percent
    const Groove* groove = nullptr;  // drums, every bar
    const Groove* fill = nullptr;    // drums of the last bar instead
    bool crash = false;              // crash cymbal on the first row
    bool roll = false;               // snare roll rising over the last two bars
    // Bass figure for one bar, per row: R root, O octave, 5 fifth, 3 third,
    // b minor seventh, N a semitone under the next bar's root, ^ release, . hold.
    const char* bass = nullptr;
    const char* lead = nullptr;  // melody, see parseMelody
    LeadVoice voice = LeadVoice::Echo;
    PadStyle pad = PadStyle::None;
    // Arpeggio rhythm for one bar: x strikes the chord, . keeps arpeggiating, ^ releases.
    const char* arp = nullptr;
    // Broken-chord figure for one bar: a digit picks a chord tone counted
    // upwards from the root near A-4; '.' lets the last one ring.
    const char* bell = nullptr;
    int fade = 0;                              // -1 fades out over the section, +1 fades in
    std::vector<std::pair<int, int>> tempo{};  // (row, BPM) changes within the section
};

inline constexpr int kSpeed = 6;  // ticks per row
inline constexpr int kBpm = 126;  // 16 rows = one bar of 4/4 at 126 beats a minute

std::span<const Section> songSections();

}  // namespace compose
