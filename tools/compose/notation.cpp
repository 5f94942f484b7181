/*
 * Parses the compact text notation for melodies, chords and rhythms into values counted in rows or
 * bars. The melody and chord parsers split their text with words and pass single tokens on to
 * parsePitch and parseChord. Lengths are checked against the count the caller expects, and
 * malformed input raises an exception, mostly through error, which quotes the offending text.
 */
#include "notation.h"

#include <cctype>
#include <stdexcept>

namespace compose {
namespace {

std::invalid_argument error(std::string_view what, std::string_view where) {
    return std::invalid_argument(std::string(what) + " in \"" + std::string(where) + "\"");
}

// The returned views point into text, so its characters must outlive them. Runs of whitespace
// never yield an empty token.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Gives semitones above C, or -1 for anything but a capital A to G.
int pitchClass(char letter) {
    static constexpr int kClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (letter < 'A' || letter > 'G') return -1;
    return kClasses[letter - 'A'];
}

// Tones are semitones above the root, so 14 is a ninth. The three pad notes may leave out the root
// or fifth, and for sus4 third holds the fourth, 5.
struct Quality {
    std::string_view suffix;
    std::vector<int> tones;
    std::array<int, 3> pad;
    int third, arp_x, arp_y;
};

const std::vector<Quality>& qualities() {
    static const std::vector<Quality> kQualities = {
        {"", {0, 4, 7}, {0, 4, 7}, 4, 4, 7},        {"m", {0, 3, 7}, {0, 3, 7}, 3, 3, 7},
        {"7", {0, 4, 7, 10}, {0, 4, 10}, 4, 4, 7},  {"maj7", {0, 4, 7, 11}, {4, 7, 11}, 4, 4, 7},
        {"m7", {0, 3, 7, 10}, {3, 7, 10}, 3, 3, 7}, {"m9", {0, 3, 7, 10, 14}, {3, 10, 14}, 3, 3, 7},
        {"sus4", {0, 5, 7}, {0, 5, 7}, 5, 5, 7},    {"add9", {0, 4, 7, 14}, {4, 7, 14}, 4, 4, 7},
    };
    return kQualities;
}

}  // namespace

int parsePitch(std::string_view name) {
    if (name.size() != 3) throw error("note name must be like C-4 or C#4", name);
    const int pc = pitchClass(name[0]);
    if (pc < 0 || (name[1] != '-' && name[1] != '#') || name[2] < '0' || name[2] > '7')
        throw error("bad note name", name);
    // C-4 gives 48 and C#4 gives 49. B-7 is the top at 95, so B#7 comes to 96 and is rejected
    // below.
    const int pitch = (name[2] - '0') * 12 + pc + (name[1] == '#' ? 1 : 0);
    if (pitch > 95) throw error("note above the XM range", name);
    return pitch;
}

std::vector<MelodyNote> parseMelody(std::string_view text, int total_rows) {
    std::vector<MelodyNote> notes;
    int row = 0;
    for (std::string_view token : words(text)) {
        if (token == "|") {
            if (row % 16 != 0) throw error("bar line inside a bar", text);
            continue;
        }
        MelodyNote note;
        note.row = row;
        if (token.front() == '~') {
            note.glide = true;
            token.remove_prefix(1);
        }
        // "~C-4*8/" glides to pitch 48, lasts 8 rows and bends. Both markers must be stripped
        // before the split at '*'; a lone "~" is empty by now, hence the check before back().
        if (!token.empty() && token.back() == '/') {
            note.bend = true;
            token.remove_suffix(1);
        }
        const std::size_t star = token.find('*');
        if (star == std::string_view::npos) throw error("missing *length", token);
        const std::string_view name = token.substr(0, star);
        note.length = std::stoi(std::string(token.substr(star + 1)));
        if (note.length <= 0) throw error("length must be positive", token);
        // A rest is stored as a note with pitch -1 and still advances the row.
        note.pitch = name == "r" ? -1 : parsePitch(name);
        row += note.length;
        notes.push_back(note);
    }
    if (row != total_rows)
        throw error(
            "melody lasts " + std::to_string(row) + " rows, not " + std::to_string(total_rows),
            text);
    return notes;
}

Chord parseChord(std::string_view symbol) {
    if (symbol.empty()) throw error("empty chord", symbol);
    int root = pitchClass(symbol[0]);
    if (root < 0) throw error("bad chord root", symbol);
    std::string_view rest = symbol.substr(1);
    if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
        // Adding 11 modulo 12 lowers by one semitone: Bb is (11 + 11) % 12 = 10, and Cb wraps to
        // 11.
        root = (root + (rest[0] == '#' ? 1 : 11)) % 12;
        rest.remove_prefix(1);
    }
    for (const Quality& q : qualities()) {
        // The whole suffix must match, so "m" cannot capture "m7"; an empty suffix is a major
        // chord.
        if (q.suffix != rest) continue;
        return Chord{root, q.tones, q.pad, q.third, q.arp_x, q.arp_y};
    }
    throw error("unknown chord quality", symbol);
}

std::vector<Chord> parseChords(std::string_view text, int bars) {
    std::vector<Chord> chords;
    for (std::string_view token : words(text)) {
        if (token == ".") {
            if (chords.empty()) throw error("'.' before the first chord", text);
            // A dot holds the previous chord for another bar: "Am . F G" fills four bars.
            chords.push_back(chords.back());
        } else {
            chords.push_back(parseChord(token));
        }
    }
    if (int(chords.size()) != bars) throw error("need " + std::to_string(bars) + " chords", text);
    return chords;
}

Chord transposed(Chord chord, int semitones) {
    // % keeps the sign of a negative sum, so 12 is added before the second %: C down 3 gives -3,
    // then 9. The tones are relative to the root and stay unchanged.
    chord.root = ((chord.root + semitones) % 12 + 12) % 12;
    return chord;
}

std::string parseSteps(std::string_view text, int rows) {
    std::string steps;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) steps.push_back(c);
    // Spaces are only for grouping, so "x... x..." counts as 8 steps, one character per row.
    if (int(steps.size()) != rows)
        throw error("rhythm needs " + std::to_string(rows) + " steps", text);
    return steps;
}

}  // namespace compose
