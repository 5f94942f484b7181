/*
 * Renders every instrument by arithmetic, mixing sines, squares and filtered noise into float
 * waves that become 16-bit samples. One-shots such as the drums are computed against time in
 * seconds at kRate, faded at the tail and wrapped by oneShot. Sustained sounds are built from
 * whole wave cycles instead, so that looped can repeat them without a seam, and take their
 * loudness from a volume envelope. Noise seeds are constants, which keeps the rendered waves
 * repeatable.
 */
#include "instruments.h"

#include <cmath>
#include <numbers>
#include <string>

#include "synth.h"

namespace compose {
namespace {

using synth::kTwoPi;
using synth::Noise;
using synth::Oscillator;

constexpr double kRate = 44100.0;  // drums and the bell are rendered at this rate

int frames(double seconds) {
    return int(seconds * kRate);
}

// Short linear fade at the end so one-shots never stop on a step.
void fadeTail(std::vector<float>& w, double seconds) {
    // Capping n at the wave's size keeps the index in range for short waves. The last frame gets
    // gain 0 and the gain grows by 1/n per frame going backwards; an empty wave gives n = 0, so
    // the loop and its division never run.
    const int n = std::min<int>(frames(seconds), int(w.size()));
    for (int i = 0; i < n; ++i) w[w.size() - 1 - i] *= float(i) / float(n);
}

XmInstrument oneShot(std::string name, const std::vector<float>& wave, std::uint8_t pan = 128) {
    XmInstrument ins;
    ins.name = std::move(name);
    ins.sample.data = synth::toPcm16(wave);
    ins.sample.panning = pan;
    synth::tuneRate(ins.sample, kRate);
    return ins;
}

XmInstrument kick() {
    std::vector<float> w(frames(0.42));
    Noise noise(0x1234);
    synth::LowPass click_filter(3000, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        // The frequency falls from 166 Hz towards 46 Hz, so phase is summed frame by frame;
        // multiplying a changing frequency by t would bend the sweep.
        phase += kTwoPi * (46.0 + 120.0 * std::exp(-t / 0.028)) / kRate;
        const double body = std::sin(phase) * std::exp(-t / 0.24);
        const double click = click_filter(noise.next()) * std::exp(-t / 0.002);
        // tanh clips softly and keeps the output within -1 to 1 even where body and click add up
        // past that.
        w[i] = float(std::tanh(1.8 * (body + 0.5 * click)));
    }
    fadeTail(w, 0.01);
    return oneShot("kick", w);
}

XmInstrument snare() {
    std::vector<float> w(frames(0.32));
    Noise noise(0xBEEF);
    synth::HighPass hp(1400, kRate);
    synth::LowPass lp(9000, kRate);
    double p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        p1 += kTwoPi * 182.0 * (1.0 + 0.35 * std::exp(-t / 0.012)) / kRate;
        p2 += kTwoPi * 331.0 / kRate;
        const double body = (0.7 * std::sin(p1) + 0.3 * std::sin(p2)) * std::exp(-t / 0.05);
        const double hiss = lp(hp(noise.next())) * std::exp(-t / 0.10);
        w[i] = float(std::tanh(1.3 * (0.6 * body + 1.1 * hiss)));
    }
    fadeTail(w, 0.02);
    return oneShot("snare", w);
}

// Six detuned square waves and noise, high-passed: the metallic part of hats and cymbals.
std::vector<float> metal(double seconds, double decay, double highpass_hz, std::uint32_t seed) {
    static constexpr double kPartials[6] = {317.0, 465.0, 571.5, 657.0, 839.5, 1066.0};
    std::vector<float> w(frames(seconds));
    Noise noise(seed);
    synth::HighPass hp1(highpass_hz, kRate), hp2(highpass_hz, kRate);
    double phases[6] = {};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        double squares = 0;
        for (int k = 0; k < 6; ++k) {
            // Phases here count cycles, not radians: fmod wraps each below 1, and the first half
            // of a cycle is +1. The 2.3 factor raises the partials, for instance 317 Hz to about
            // 729 Hz.
            phases[k] = std::fmod(phases[k] + kPartials[k] * 2.3 / kRate, 1.0);
            squares += phases[k] < 0.5 ? 1.0 : -1.0;
        }
        const double raw = 0.09 * squares + 0.6 * noise.next();
        const double attack = std::min(1.0, t / 0.0008);
        w[i] = hp2(hp1(float(raw))) * float(attack * std::exp(-t / decay));
    }
    // At most a quarter of the length, so a short hit keeps its body: 0.09 s fades over 0.0225 s,
    // while 0.45 s gets the full 0.05 s.
    fadeTail(w, std::min(0.05, seconds / 4));
    return w;
}

XmInstrument tom() {
    std::vector<float> w(frames(0.5));
    Noise noise(0x70A);
    synth::LowPass lp(2500, kRate);
    double phase = 0;
    constexpr double kBaseHz = 130.81;  // C-3
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTwoPi * kBaseHz * (1.0 + 0.45 * std::exp(-t / 0.045)) / kRate;
        const double body = std::sin(phase) * std::exp(-t / 0.17);
        const double stick = lp(noise.next()) * std::exp(-t / 0.006);
        w[i] = float(std::tanh(1.4 * (body + 0.4 * stick)));
    }
    fadeTail(w, 0.02);
    XmInstrument ins = oneShot("tom", w);
    // oneShot has already tuned the sample by rate, so this tuning by period, about 337 frames per
    // cycle, has to come after it.
    synth::tunePitched(ins.sample, kRate / kBaseHz);  // note C-3 plays it as rendered
    return ins;
}

// sustain is the index of the point held while a note is down; callers here pass four points and
// 3, so notes settle on the last level.
XmEnvelope envelope(std::vector<XmEnvelopePoint> points, int sustain) {
    return XmEnvelope{std::move(points), sustain};
}

// Looped instrument from a periodic wave whose fundamental is `period` frames long.
XmInstrument looped(std::string name, std::vector<float> wave, int loop_start, double period) {
    XmInstrument ins;
    ins.name = std::move(name);
    ins.sample.data = synth::toPcm16(wave);
    ins.sample.loop_start = loop_start;
    // The loop runs to the end of the wave, so the last frame must lead smoothly into the one at
    // loop_start.
    ins.sample.loop_length = int(wave.size()) - loop_start;
    synth::tunePitched(ins.sample, period);
    return ins;
}

// A synth bass whose brightness closes over its first cycles, like a filter
// envelope; the last cycle, at the final brightness, is the loop.
XmInstrument bass() {
    constexpr int kPeriod = 256, kHarmonics = 48, kAttackCycles = 24;
    const std::vector<double> base = synth::mixed(synth::sawHarmonics(kHarmonics), 0.55,
                                                  synth::pulseHarmonics(kHarmonics, 0.5), 0.45);
    std::vector<double> sine(kPeriod);
    for (int i = 0; i < kPeriod; ++i) sine[i] = std::sin(kTwoPi * i / kPeriod);
    const int length = (kAttackCycles + 1) * kPeriod;
    std::vector<float> w(length);
    const double end = std::exp(-double(kAttackCycles) / 5.0);
    for (int n = 0; n < length; ++n) {
        // Clamping at 24 freezes the cutoff for the whole last cycle, which lets that cycle repeat
        // exactly as the loop.
        const double cycle = std::min(double(n) / kPeriod, double(kAttackCycles));
        // Falls from harmonic 27 at the start through about 13 at cycle 5 to exactly 5 at cycle
        // 24. Subtracting end and dividing by 1 - end makes the decay land there instead of only
        // approaching it.
        const double cutoff = 5.0 + 22.0 * (std::exp(-cycle / 5.0) - end) / (1.0 - end);
        double v = 0;
        for (int k = 1; k <= kHarmonics; ++k) {
            const double amp = base[k - 1] / std::sqrt(1.0 + std::pow(k / cutoff, 4.0));
            // Harmonic k steps through the one-cycle table k entries at a time; the integer wrap
            // keeps its phase exact, with no rounding drift.
            v += amp * sine[(std::size_t(k) * n) % kPeriod];
        }
        w[n] = float(v);
    }
    XmInstrument ins = looped("bass", std::move(w), kAttackCycles * kPeriod, kPeriod);
    ins.volume_envelope = envelope({{0, 64}, {4, 58}, {16, 46}, {40, 40}}, 3);
    ins.fadeout = 0x0C00;
    return ins;
}

XmInstrument lead() {
    constexpr int kPeriod = 64, kCycles = 200;
    const std::vector<double> h = synth::rolledOff(
        synth::mixed(synth::sawHarmonics(16), 0.6, synth::pulseHarmonics(16, 0.25), 0.4), 11.0, 1);
    // 200 and 201 cycles over the same 12800 frames are slightly detuned, yet both end on a whole
    // cycle, so the loop joins and they beat once per pass.
    std::vector<float> w =
        synth::periodicWave(kPeriod * kCycles, {{kCycles, h, 1.0, 0}, {kCycles + 1, h, 0.8, 3100}});
    XmInstrument ins = looped("lead", std::move(w), 0, kPeriod);
    ins.sample.panning = 120;
    ins.volume_envelope = envelope({{0, 48}, {2, 64}, {10, 52}, {30, 46}}, 3);
    ins.fadeout = 0x0700;
    ins.vibrato = {48, 2, 10};
    return ins;
}

// Three detuned saws and a soft octave: an ensemble pad with a slow beat.
std::vector<float> padWave() {
    constexpr int kPeriod = 64, kCycles = 300;
    const std::vector<double> h = synth::rolledOff(synth::sawHarmonics(10), 5.0, 2);
    // Every cycle count must be whole for the 19200-frame loop to join: 299 and 301 sit either
    // side of 300, and 600 is the octave.
    return synth::periodicWave(kPeriod * kCycles, {{kCycles, h, 1.0, 0},
                                                   {kCycles + 1, h, 0.9, 5000},
                                                   {kCycles - 1, h, 0.9, 11000},
                                                   {2 * kCycles, h, 0.25, 2700}});
}

XmInstrument pad(std::string name, const std::vector<float>& wave, XmEnvelope env,
                 std::uint16_t fadeout) {
    // The period of 64 must equal kPeriod in padWave.
    XmInstrument ins = looped(std::move(name), wave, 0, 64);
    ins.volume_envelope = std::move(env);
    ins.fadeout = fadeout;
    ins.vibrato = {100, 1, 6};
    return ins;
}

XmInstrument chip() {
    constexpr int kPeriod = 64;
    // One cycle is enough because the tone never changes; 20 harmonics stay below the limit of 32
    // for 64 frames.
    std::vector<float> w = synth::periodicWave(kPeriod, {{1, synth::pulseHarmonics(20, 0.25)}});
    XmInstrument ins = looped("chip", std::move(w), 0, kPeriod);
    ins.sample.panning = 92;
    ins.volume_envelope = envelope({{0, 64}, {3, 52}, {12, 40}, {40, 34}}, 3);
    ins.fadeout = 0x1000;
    return ins;
}

// Decaying inharmonic partials over A-5, a glassy mallet.
XmInstrument bell() {
    struct Partial {
        double ratio, amp, decay;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.9}, {2.0, 0.45, 0.45}, {3.0, 0.2, 0.3}, {4.2, 0.25, 0.16}, {5.4, 0.12, 0.09}};
    constexpr double kBaseHz = 880.0;
    std::vector<float> w(frames(1.4));
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Partial& p : kPartials)
            v += p.amp * std::exp(-t / p.decay) * std::sin(kTwoPi * kBaseHz * p.ratio * t);
        w[i] = float(v * std::min(1.0, t / 0.001));
    }
    // The first partial is still near 21% of its level after 1.4 s, so the ending needs this fade.
    fadeTail(w, 0.05);
    XmInstrument ins = oneShot("bell", w, 172);
    synth::tunePitched(ins.sample, kRate / kBaseHz);
    return ins;
}

}  // namespace

// Position is the contract: the first entry is instrument 1, Kick, so adding or moving one needs
// the same change in the Instrument enum. Both pads share one rendered wave and differ in name,
// envelope and fadeout.
std::vector<XmInstrument> buildInstruments() {
    const std::vector<float> pad_wave = padWave();
    return {
        kick(),
        snare(),
        oneShot("closed hat", metal(0.09, 0.018, 7000, 0x4A7), 150),
        oneShot("open hat", metal(0.45, 0.15, 7000, 0x4A8), 150),
        oneShot("crash", metal(1.6, 0.5, 4000, 0xC4A5), 100),
        tom(),
        bass(),
        lead(),
        pad("pad", pad_wave, envelope({{0, 0}, {30, 40}, {60, 58}, {90, 64}}, 3), 0x0180),
        pad("strings", pad_wave, envelope({{0, 10}, {6, 50}, {14, 64}, {40, 56}}, 3), 0x0300),
        chip(),
        bell(),
    };
}

}  // namespace compose
