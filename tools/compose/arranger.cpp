#include "arranger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "instruments.h"
#include "notation.h"

namespace compose {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kBars = 4;
constexpr int kRows = kRowsPerBar * kBars;

enum Channel { Kick, Snare, Hats, Perc, Bass, Lead, Lead2, PadA, PadB, PadC, Arp, Bell, kChannels };

// Volumes of the parts at level 100 (XM volume, 0..64).
constexpr double kKickVolume = 60, kSnareVolume = 52, kHatVolume = 36, kCrashVolume = 34;
constexpr double kTomVolume = 46, kBassVolume = 44, kLeadVolume = 50, kPadVolume = 22;
constexpr double kArpVolume = 20, kBellVolume = 28;
constexpr double kEchoGain = 0.45, kDoubleGain = 0.6;
constexpr int kEchoRows = 3;

// Stereo positions of the channels that share an instrument with another.
constexpr std::array<std::pair<Channel, std::uint8_t>, 4> kChannelPan = {
    {{Lead2, 168}, {PadA, 72}, {PadB, 128}, {PadC, 184}}};

// The gated pad's volume per row: X full, x softer, . nearly off.
constexpr const char* kGate = "Xx.x Xx.x Xx.x Xx.X";

// Tom pitches for perc '1' (high) to '4' (low): G-3, D-3, A-2, F-2.
constexpr int kTomPitch[4] = {43, 38, 33, 29};
constexpr int kC4 = 48;
constexpr int kPadLow = 45, kPadHigh = 69;  // A-3 .. A-5

constexpr std::uint8_t kEffectArpeggio = 0x0, kEffectPortaUp = 0x1, kEffectTonePorta = 0x3;
constexpr std::uint8_t kEffectVibrato = 0x4, kEffectPan = 0x8, kEffectTempo = 0xF;
constexpr std::uint8_t kGlideSpeed = 0x0C, kBendSpeed = 0x02, kVibrato = 0x54;
constexpr std::uint8_t kVolumeSet = 0x10, kFineDown = 0x80, kFineUp = 0x90;

std::uint8_t volumeColumn(double volume) {
    return std::uint8_t(kVolumeSet + std::clamp(std::lround(volume), 0L, 64L));
}
bool setsVolume(std::uint8_t v) {
    return v >= kVolumeSet && v <= kVolumeSet + 64;
}
bool plays(const XmCell& c) {
    return c.note >= 1 && c.note <= 96;
}

double velocity(char c) {
    switch (c) {
        case 'o':
            return 0.55;
        case 'x':
        case 'O':
            return 0.8;
        case 'X':
            return 1.0;
        default:
            return 0.0;
    }
}

// Lowest pitch of pitch class `pc` at or above `low`.
int pitchAtOrAbove(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

using Voicing = std::array<int, 3>;

// The pad tones of `chord` placed so the three voices move as little as they
// can from `previous`, kept within a comfortable range and spread.
Voicing voiceLead(const Voicing& previous, const Chord& chord) {
    std::array<int, 3> order{0, 1, 2};
    Voicing best{};
    double best_cost = 1e9;
    do {
        Voicing v{};
        double cost = 0;
        for (int i = 0; i < 3; ++i) {
            const int pc = (chord.root + chord.pad[order[i]]) % 12;
            int p = pitchAtOrAbove(pc, kPadLow);
            while (p + 12 <= kPadHigh && std::abs(p + 12 - previous[i]) < std::abs(p - previous[i]))
                p += 12;
            v[i] = p;
            cost += std::abs(p - previous[i]);
        }
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        cost += 2.0 * std::max(0, *hi - *lo - 12);
        cost += 0.25 * std::abs((v[0] + v[1] + v[2]) / 3.0 - 57.0);
        if (cost < best_cost) {
            best_cost = cost;
            best = v;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

class Arranger {
  public:
    explicit Arranger(std::span<const Section> sections)
        : sections_(sections), grid_(int(sections.size()) * kRows, kChannels) {
        for (const Section& s : sections_)
            for (const Chord& c : parseChords(s.chords, kBars))
                bars_.push_back(transposed(c, s.transpose));
    }

    XmModule build(std::vector<XmInstrument> instruments) {
        for (int s = 0; s < int(sections_.size()); ++s) {
            try {
                arrangeSection(s);
            } catch (const std::exception& e) {
                throw std::invalid_argument("section \"" + std::string(sections_[s].name) +
                                            "\": " + e.what());
            }
        }
        secondLead();
        applyFades();
        panSharedChannels();
        return slice(std::move(instruments));
    }

  private:
    XmCell& cell(int row, Channel ch) { return grid_.at(row, ch); }

    void strike(int row, Channel ch, int pitch, Instrument ins, double volume) {
        if (pitch < 0 || pitch > 95) throw std::invalid_argument("pitch out of range");
        XmCell& c = cell(row, ch);
        c.note = std::uint8_t(pitch + 1);
        c.instrument = std::uint8_t(ins);
        c.volume = volumeColumn(volume);
        sounding_[ch] = true;
    }

    void release(int row, Channel ch) {
        cell(row, ch).note = kNoteOff;
        sounding_[ch] = false;
    }

    void arrangeSection(int s) {
        const Section& sec = sections_[s];
        const int base = s * kRows;
        const double level = sec.level / 100.0;
        releaseUnused(sec, base);
        drums(sec, base, level);
        for (int bar = 0; bar < kBars; ++bar) {
            const int gbar = s * kBars + bar;
            const int row = base + bar * kRowsPerBar;
            if (sec.bass) bass(sec.bass, gbar, row, level);
            if (sec.pad != PadStyle::None) pads(sec.pad, bars_[gbar], row, level);
            if (sec.arp) arpeggio(sec.arp, bars_[gbar], row, level);
            if (sec.bell) bell(sec.bell, bars_[gbar], row, level);
        }
        if (sec.lead) lead(sec, base, level);
        for (const auto& [row, bpm] : sec.tempo) {
            XmCell& c = cell(base + row, Kick);
            c.effect = kEffectTempo;
            c.param = std::uint8_t(bpm);
        }
    }

    void releaseUnused(const Section& sec, int row) {
        auto off = [&](Channel ch, bool used) {
            if (!used && sounding_[ch]) release(row, ch);
        };
        off(Bass, sec.bass != nullptr);
        off(Lead, sec.lead != nullptr);
        off(Arp, sec.arp != nullptr);
        for (Channel ch : {PadA, PadB, PadC}) off(ch, sec.pad != PadStyle::None);
    }

    void drumLine(const char* line, Channel ch, int row, double volume) {
        if (!line) return;
        const std::string steps = parseSteps(line, kRowsPerBar);
        for (int i = 0; i < kRowsPerBar; ++i) {
            const char c = steps[i];
            if (c == '.') continue;
            Instrument ins = Instrument::Kick;
            int pitch = kC4;
            double v = velocity(c);
            if (ch == Snare) ins = Instrument::Snare;
            if (ch == Hats) ins = c == 'O' ? Instrument::OpenHat : Instrument::ClosedHat;
            if (ch == Perc) {
                v = 1.0;
                ins = c == 'C' ? Instrument::Crash : Instrument::Tom;
                if (c >= '1' && c <= '4') pitch = kTomPitch[c - '1'];
                if (c != 'C' && ins == Instrument::Tom && (c < '1' || c > '4'))
                    throw std::invalid_argument(std::string("bad percussion step '") + c + "'");
            }
            if (v == 0.0) throw std::invalid_argument(std::string("bad drum step '") + c + "'");
            const double base = ch == Perc && c == 'C' ? kCrashVolume
                                : ch == Perc           ? kTomVolume
                                                       : volume;
            strike(row + i, ch, pitch, ins, base * v);
        }
    }

    void drums(const Section& sec, int base, double level) {
        for (int bar = 0; bar < kBars; ++bar) {
            const Groove* g = bar == kBars - 1 && sec.fill ? sec.fill : sec.groove;
            if (!g) continue;
            const int row = base + bar * kRowsPerBar;
            drumLine(g->kick, Kick, row, kKickVolume * level);
            drumLine(g->snare, Snare, row, kSnareVolume * level);
            drumLine(g->hats, Hats, row, kHatVolume * level);
            drumLine(g->perc, Perc, row, level);
        }
        if (sec.roll) {
            // Eighths rising into sixteenths over the last two bars.
            const int start = base + (kBars - 2) * kRowsPerBar;
            for (int i = 0; i < 2 * kRowsPerBar; ++i) {
                cell(start + i, Snare) = XmCell{};
                if (i < kRowsPerBar && i % 2) continue;
                const double v = 0.3 + 0.7 * i / (2.0 * kRowsPerBar - 1);
                strike(start + i, Snare, kC4, Instrument::Snare, kSnareVolume * level * v);
            }
        }
        if (sec.crash) strike(base, Perc, kC4, Instrument::Crash, kCrashVolume * level);
    }

    static int bassPitch(int pc) { return pitchAtOrAbove(pc, 24); }  // C-2 .. B-2

    void bass(const char* figure, int gbar, int row, double level) {
        const Chord& chord = bars_[gbar];
        const Chord& next = bars_[std::min<std::size_t>(gbar + 1, bars_.size() - 1)];
        const int root = bassPitch(chord.root);
        const std::string steps = parseSteps(figure, kRowsPerBar);
        for (int i = 0; i < kRowsPerBar; ++i) {
            int pitch;
            switch (steps[i]) {
                case '.':
                    continue;
                case '^':
                    release(row + i, Bass);
                    continue;
                case 'R':
                    pitch = root;
                    break;
                case 'O':
                    pitch = root + 12;
                    break;
                case '5':
                    pitch = root + 7;
                    break;
                case '3':
                    pitch = root + chord.third;
                    break;
                case 'b':
                    pitch = root + 10;
                    break;
                case 'N':
                    pitch = bassPitch(next.root) - 1;
                    break;
                default:
                    throw std::invalid_argument(std::string("bad bass step '") + steps[i] + "'");
            }
            strike(row + i, Bass, pitch, Instrument::Bass,
                   kBassVolume * level * (i % 4 ? 0.85 : 1.0));
        }
    }

    void pads(PadStyle style, const Chord& chord, int row, double level) {
        const Instrument ins =
            style == PadStyle::Slow ? Instrument::PadSlow : Instrument::PadStrings;
        const Voicing next = voiceLead(voicing_, chord);
        for (int v = 0; v < 3; ++v) {
            const Channel ch = Channel(PadA + v);
            if (sounding_[ch] && next[v] == voicing_[v] && pad_instrument_ == ins) continue;
            strike(row, ch, next[v], ins, kPadVolume * level);
        }
        voicing_ = next;
        pad_instrument_ = ins;
        if (style != PadStyle::Gate) return;
        const std::string gate = parseSteps(kGate, kRowsPerBar);
        for (int i = 0; i < kRowsPerBar; ++i) {
            const double g = gate[i] == 'X' ? 1.25 : gate[i] == 'x' ? 0.75 : 0.15;
            for (Channel ch : {PadA, PadB, PadC})
                cell(row + i, ch).volume = volumeColumn(kPadVolume * level * g);
        }
    }

    void arpeggio(const char* rhythm, const Chord& chord, int row, double level) {
        const std::string steps = parseSteps(rhythm, kRowsPerBar);
        const std::uint8_t param = std::uint8_t(chord.arp_x << 4 | chord.arp_y);
        const int root = 60 + chord.root;  // C-5 .. B-5
        for (int i = 0; i < kRowsPerBar; ++i) {
            const char c = i == 0 ? 'x' : steps[i];  // a new bar always strikes its chord
            if (c == '^') {
                release(row + i, Arp);
                continue;
            }
            if (c == 'x')
                strike(row + i, Arp, root, Instrument::Chip, kArpVolume * level);
            else if (c != '.')
                throw std::invalid_argument(std::string("bad arpeggio step '") + c + "'");
            if (!sounding_[Arp]) continue;
            cell(row + i, Arp).effect = kEffectArpeggio;
            cell(row + i, Arp).param = param;
        }
    }

    void bell(const char* figure, const Chord& chord, int row, double level) {
        const int root = pitchAtOrAbove(chord.root, 57);  // A-4 .. G#5
        std::vector<int> ladder;
        for (int octave = 0; octave < 2; ++octave)
            for (int t : chord.tones) ladder.push_back(root + t + 12 * octave);
        std::sort(ladder.begin(), ladder.end());
        ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
        const std::string steps = parseSteps(figure, kRowsPerBar);
        for (int i = 0; i < kRowsPerBar; ++i) {
            if (steps[i] == '.') continue;
            const int index = steps[i] - '0';
            if (index < 0 || index >= int(ladder.size()))
                throw std::invalid_argument(std::string("bad bell step '") + steps[i] + "'");
            strike(row + i, Bell, ladder[index], Instrument::Bell,
                   kBellVolume * level * (i % 4 ? 0.8 : 1.0));
        }
    }

    void lead(const Section& sec, int base, double level) {
        for (const MelodyNote& n : parseMelody(sec.lead, kRows)) {
            const int row = base + n.row;
            if (n.pitch < 0) {
                if (sounding_[Lead]) release(row, Lead);
                continue;
            }
            const double volume = kLeadVolume * level;
            strike(row, Lead, n.pitch + sec.transpose, Instrument::Lead, volume);
            XmCell& first = cell(row, Lead);
            if (n.glide) {
                first.effect = kEffectTonePorta;
                first.param = kGlideSpeed;
                for (int r = 1; r < std::min(4, n.length); ++r)
                    cell(row + r, Lead).effect = kEffectTonePorta;
            } else if (n.bend) {
                // Rises by a fine volume step per row while it bends upwards.
                first.volume = volumeColumn(volume - (n.length - 1));
                for (int r = 1; r < n.length; ++r) {
                    XmCell& c = cell(row + r, Lead);
                    c.effect = kEffectPortaUp;
                    c.param = kBendSpeed;
                    c.volume = kFineUp + 1;
                }
            } else if (n.length >= 8) {
                for (int r = 4; r < n.length; ++r) {
                    cell(row + r, Lead).effect = kEffectVibrato;
                    cell(row + r, Lead).param = kVibrato;
                }
            }
        }
    }

    // The second lead channel follows the first: an echo or an octave below.
    void secondLead() {
        LeadVoice voice = LeadVoice::Echo;
        const int total = grid_.rows;
        for (int s = 0; s < int(sections_.size()); ++s) {
            if (sections_[s].lead) voice = sections_[s].voice;
            for (int row = s * kRows; row < (s + 1) * kRows; ++row) {
                XmCell src = cell(row, Lead);
                if (src.empty()) continue;
                const bool echo = voice == LeadVoice::Echo;
                const int to = echo ? row + kEchoRows : row;
                if (to >= total || (echo && !cell(to, Lead2).empty())) continue;
                if (setsVolume(src.volume))
                    src.volume =
                        volumeColumn((src.volume - kVolumeSet) * (echo ? kEchoGain : kDoubleGain));
                if (!echo && plays(src) && src.note > 12) src.note -= 12;
                cell(to, Lead2) = src;
            }
        }
    }

    // Sections that fade scale the melodic channels: notes start softer and
    // held notes are brought along with fine volume slides.
    void applyFades() {
        std::vector<double> gain(grid_.rows, 1.0);
        for (int s = 0; s < int(sections_.size()); ++s) {
            const int fade = sections_[s].fade;
            if (!fade) continue;
            for (int r = 0; r < kRows; ++r) {
                const double t = (r + 1) / double(kRows);
                gain[s * kRows + r] = fade < 0 ? 1.0 - t : t;
            }
        }
        for (Channel ch : {Bass, Lead, Lead2, PadA, PadB, PadC, Arp, Bell}) {
            int nominal = -1, current = 0;
            for (int row = 0; row < grid_.rows; ++row) {
                XmCell& c = cell(row, ch);
                if (setsVolume(c.volume)) {
                    nominal = c.volume - kVolumeSet;
                    current = int(std::lround(nominal * gain[row]));
                    c.volume = std::uint8_t(kVolumeSet + current);
                    continue;
                }
                if (c.volume >= kFineUp + 1 && c.volume <= kFineUp + 15) {
                    nominal += c.volume - kFineUp;
                    current += c.volume - kFineUp;
                    continue;
                }
                if (nominal < 0 || c.volume) continue;
                const int target = int(std::lround(nominal * gain[row]));
                const int step = std::clamp(target - current, -15, 15);
                if (step < 0) c.volume = std::uint8_t(kFineDown - step);
                if (step > 0) c.volume = std::uint8_t(kFineUp + step);
                current += step;
            }
        }
    }

    // A note with an instrument resets the channel to the sample's panning;
    // channels sharing an instrument get their own position right after.
    void panSharedChannels() {
        for (const auto& [ch, pan] : kChannelPan) {
            for (int row = 0; row < grid_.rows; ++row) {
                XmCell& c = cell(row, ch);
                if (plays(c) && c.instrument && !c.effect && !c.param) {
                    c.effect = kEffectPan;
                    c.param = pan;
                }
            }
        }
    }

    XmModule slice(std::vector<XmInstrument> instruments) {
        XmModule m;
        m.name = "afterglow";
        m.channels = kChannels;
        m.speed = kSpeed;
        m.bpm = kBpm;
        m.restart_position = 0;
        m.instruments = std::move(instruments);
        for (int s = 0; s < int(sections_.size()); ++s) {
            XmPattern p(kRows, kChannels);
            std::copy_n(grid_.cells.begin() + std::ptrdiff_t(s) * kRows * kChannels,
                        kRows * kChannels, p.cells.begin());
            m.patterns.push_back(std::move(p));
            m.orders.push_back(std::uint8_t(s));
        }
        return m;
    }

    std::span<const Section> sections_;
    std::vector<Chord> bars_;  // every bar's chord, transposed
    XmPattern grid_;           // the whole song as one long pattern
    std::array<bool, kChannels> sounding_{};
    Voicing voicing_{52, 57, 60};  // E-4 A-4 C-5 before the first chord
    Instrument pad_instrument_ = Instrument::PadSlow;
};

}  // namespace

XmModule arrangeSong(std::span<const Section> sections, std::vector<XmInstrument> instruments) {
    return Arranger(sections).build(std::move(instruments));
}

}  // namespace compose
