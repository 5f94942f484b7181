#pragma once
// An in-memory FastTracker 2 extended module: patterns of cells, instruments
// with one 16-bit sample each, and the order list. Only what the song needs.
#include <cstdint>
#include <string>
#include <vector>

namespace compose {

// Note numbers as the XM format stores them: 1 is C-0, 97 releases the note.
inline constexpr std::uint8_t kNoteOff = 97;

struct XmCell {
    std::uint8_t note = 0;        // 0 none, 1..96, or kNoteOff
    std::uint8_t instrument = 0;  // 0 none, else 1-based
    std::uint8_t volume = 0;      // volume column: 0 none, 0x10..0x50 set volume, 0x60.. slides
    std::uint8_t effect = 0;      // effect type 0..35 (0 with param 0 is no effect)
    std::uint8_t param = 0;

    bool empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells;  // row-major, rows x channels

    XmPattern(int row_count, int channel_count)
        : rows(row_count), channels(channel_count), cells(std::size_t(row_count) * channel_count) {}
    XmCell& at(int row, int channel) { return cells[std::size_t(row) * channels + channel]; }
    const XmCell& at(int row, int channel) const {
        return cells[std::size_t(row) * channels + channel];
    }
};

struct XmEnvelopePoint {
    std::uint16_t tick;
    std::uint16_t value;  // 0..64
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;  // at most 12, ticks increasing, empty = off
    int sustain_point = -1;               // -1: no sustain
};

struct XmSample {
    std::vector<std::int16_t> data;
    int loop_start = 0;   // in sample frames
    int loop_length = 0;  // 0: one-shot, else forward loop
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;  // 1/128 semitone
    std::uint8_t panning = 128;
    std::int8_t relative_note = 0;
};

struct XmAutoVibrato {
    std::uint8_t sweep = 0, depth = 0, rate = 0;  // sine only
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    XmEnvelope volume_envelope;
    std::uint16_t fadeout = 0;  // per tick after release, of 65536
    XmAutoVibrato vibrato;
};

struct XmModule {
    std::string name;
    int channels = 0;
    int speed = 6;  // ticks per row
    int bpm = 125;
    int restart_position = 0;
    std::vector<std::uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

}  // namespace compose
