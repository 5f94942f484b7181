#pragma once
// Deterministic sound-building blocks for the instrument bank: noise, simple
// filters, periodic waves built from harmonics, and 16-bit conversion.
#include <cstdint>
#include <numbers>
#include <vector>

#include "xm_module.h"

namespace compose::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: the same sequence on every run and every machine.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) / float(1 << 23) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole filters; `cutoff_hz` against `rate_hz`.
class LowPass {
  public:
    LowPass(double cutoff_hz, double rate_hz);
    float operator()(float x) { return y_ += float(a_ * (x - y_)); }

  private:
    double a_;
    float y_ = 0;
};

class HighPass {
  public:
    HighPass(double cutoff_hz, double rate_hz) : low_(cutoff_hz, rate_hz) {}
    float operator()(float x) { return x - low_(x); }

  private:
    LowPass low_;
};

// Harmonic amplitudes, index 0 is the fundamental.
std::vector<double> sawHarmonics(int count);
std::vector<double> pulseHarmonics(int count, double duty);
// Multiplies in a gentle low-pass of the given order at harmonic `cutoff`.
std::vector<double> rolledOff(std::vector<double> harmonics, double cutoff, int order);
std::vector<double> mixed(const std::vector<double>& a, double wa, const std::vector<double>& b,
                          double wb);

// An oscillator that completes `cycles` whole periods in the wave's length,
// so any sum of them loops without a seam.
struct Oscillator {
    int cycles = 1;
    std::vector<double> harmonics;
    double gain = 1.0;
    int phase = 0;  // offset in frames of the wave's length
};

std::vector<float> periodicWave(int length, const std::vector<Oscillator>& oscillators);

// Scales to the given peak and rounds to 16 bits.
std::vector<std::int16_t> toPcm16(const std::vector<float>& wave, float peak = 0.95f);

// Pitched sample: note C-4 sounds middle C (261.63 Hz), given the length of one
// cycle of the fundamental in sample frames.
void tunePitched(XmSample& sample, double frames_per_cycle);
// Unpitched sample: note C-4 plays it back at `rate_hz`.
void tuneRate(XmSample& sample, double rate_hz);

}  // namespace compose::synth
