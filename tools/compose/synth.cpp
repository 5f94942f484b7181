/*
 * Builds looping waves from lists of harmonic amplitudes and tunes the samples made from them. The
 * lists are shaped and mixed as plain vectors, periodicWave adds them up into one float wave, and
 * toPcm16 scales that to 16 bits. Tuning is separate: it writes only a sample's relative note and
 * finetune, so it must be given the cycle length or rate the data was made for.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace compose::synth {
namespace {

constexpr double kC4Hz = 261.6255653;
constexpr double kXmC4Rate = 8363.0;

// Rounds to the nearest semitone and leaves the rest, at most half a semitone either way, to the
// finetune. A rate of 44100 Hz is 28.784 semitones above 8363 Hz and is stored as 29 and -28.
void setTranspose(XmSample& sample, double semitones) {
    const long whole = std::lround(semitones);
    const long fine = std::clamp(std::lround((semitones - double(whole)) * 128.0), -128L, 127L);
    sample.relative_note = std::int8_t(whole);
    sample.finetune = std::int8_t(fine);
}

}  // namespace

LowPass::LowPass(double cutoff_hz, double rate_hz)
    : a_(1.0 - std::exp(-kTwoPi * cutoff_hz / rate_hz)) {}

std::vector<double> sawHarmonics(int count) {
    std::vector<double> h(count);
    for (int k = 1; k <= count; ++k) h[k - 1] = 1.0 / k;
    return h;
}

std::vector<double> pulseHarmonics(int count, double duty) {
    std::vector<double> h(count);
    for (int k = 1; k <= count; ++k) h[k - 1] = std::sin(std::numbers::pi * k * duty) / k;
    return h;
}

std::vector<double> rolledOff(std::vector<double> harmonics, double cutoff, int order) {
    for (std::size_t i = 0; i < harmonics.size(); ++i)
        harmonics[i] /= std::sqrt(1.0 + std::pow(double(i + 1) / cutoff, 2.0 * order));
    return harmonics;
}

std::vector<double> mixed(const std::vector<double>& a, double wa, const std::vector<double>& b,
                          double wb) {
    std::vector<double> out(std::max(a.size(), b.size()), 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) out[i] += wa * a[i];
    for (std::size_t i = 0; i < b.size(); ++i) out[i] += wb * b[i];
    return out;
}

std::vector<float> periodicWave(int length, const std::vector<Oscillator>& oscillators) {
    // Every partial is a whole number of cycles in `length`, so a table of one
    // sine over the length gives each of them exactly, seam included.
    std::vector<double> sine(length);
    for (int i = 0; i < length; ++i) sine[i] = std::sin(kTwoPi * i / length);
    std::vector<double> sum(length, 0.0);
    for (const Oscillator& osc : oscillators) {
        for (std::size_t k = 0; k < osc.harmonics.size(); ++k) {
            const double amp = osc.gain * osc.harmonics[k];
            if (amp == 0.0) continue;
            // With length 1024 and 4 cycles the third harmonic moves 12 table entries a frame.
            // Keep this step below half of length, or the partial folds back to a lower pitch.
            const std::int64_t step = std::int64_t(k + 1) * osc.cycles;
            // Scaling the phase by the harmonic number shifts all partials by the same time, which
            // keeps the wave's shape. It must not be negative: % keeps the sign, and the index
            // would leave the table.
            std::int64_t index = (std::int64_t(osc.phase) * std::int64_t(k + 1)) % length;
            for (int n = 0; n < length; ++n) {
                sum[n] += amp * sine[std::size_t(index)];
                index += step;
                index %= length;
            }
        }
    }
    return std::vector<float>(sum.begin(), sum.end());
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& wave, float peak) {
    float max_abs = 0.0f;
    for (float v : wave) max_abs = std::max(max_abs, std::fabs(v));
    // A silent or empty wave gets scale 0 instead of a division by zero.
    const float scale = max_abs > 0.0f ? peak * 32767.0f / max_abs : 0.0f;
    std::vector<std::int16_t> pcm(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(wave[i] * scale, -32767.0f, 32767.0f)));
    return pcm;
}

void tunePitched(XmSample& sample, double frames_per_cycle) {
    setTranspose(sample, 12.0 * std::log2(frames_per_cycle * kC4Hz / kXmC4Rate));
}

void tuneRate(XmSample& sample, double rate_hz) {
    setTranspose(sample, 12.0 * std::log2(rate_hz / kXmC4Rate));
}

}  // namespace compose::synth
