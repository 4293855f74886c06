/*
 * Produces one sample per call: Next reads the waveform at the current phase, then moves the phase
 * on by the fraction of a cycle that one sample covers.
 */
#include "audio_common/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side.
double PolyBlep(double t, double dt) {
  // At t = 0 this gives -1, so the saw yields -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

std::optional<Waveform> ParseWaveform(std::string_view name) {
  if (name == "sine") return Waveform::kSine;
  if (name == "triangle") return Waveform::kTriangle;
  if (name == "saw") return Waveform::kSaw;
  if (name == "pulse" || name == "square") return Waveform::kPulse;
  if (name == "noise") return Waveform::kNoise;
  return std::nullopt;
}

Oscillator::Oscillator(Waveform wave, uint32_t seed, double startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase)), random_(seed) {
  held_ = random_.NextSigned();
}

float Oscillator::Next(double freqHz, double duty, double sampleRate) {
  const double dt = std::clamp(freqHz / sampleRate, 0.0, 1.0);
  const double t = phase_;
  double value = 0.0;
  switch (wave_) {
    case Waveform::kSine:
      value = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Waveform::kTriangle:
      // Starts at zero and rises, like the sine.
      value = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
      break;
    case Waveform::kSaw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Waveform::kPulse: {
      const double d = std::clamp(duty, 0.02, 0.98);
      // Phase counted from the falling edge, so that edge gets smoothed like the rising one.
      double shifted = t + 1.0 - d;
      shifted -= std::floor(shifted);
      value = (t < d ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
      // Removes the average level: a duty of 0.25 averages 0.25 - 0.75 = -0.5.
      value -= 2.0 * d - 1.0;
      break;
    }
    case Waveform::kNoise:
      value = held_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    // Noise holds one random value per cycle, so the frequency sets how often it changes.
    if (wave_ == Waveform::kNoise) held_ = random_.NextSigned();
  }
  return static_cast<float>(value);
}

}  // namespace audio
