/*
 * Filters one sample at a time from two integrator states, with coefficients that Set derives from
 * cutoff and resonance. Set leaves those states alone, so it can be called in mid-signal without
 * restarting the filter.
 */
#include "audio_common/svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

std::optional<FilterMode> ParseFilterMode(std::string_view name) {
  if (name == "none") return FilterMode::kNone;
  if (name == "lowpass") return FilterMode::kLowPass;
  if (name == "highpass") return FilterMode::kHighPass;
  if (name == "bandpass") return FilterMode::kBandPass;
  return std::nullopt;
}

void SvfFilter::Set(FilterMode mode, double cutoffHz, double resonance, double sampleRate) {
  mode_ = mode;
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 0.45 of it.
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * cutoff / sampleRate);
  // Damping runs from 1.414 down to 0.114 and never reaches zero, so full resonance still dies
  // away.
  k_ = 1.41421356 - 1.3 * std::clamp(resonance, 0.0, 1.0);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float SvfFilter::Process(float input) {
  if (mode_ == FilterMode::kNone) return input;
  const double v0 = input;
  const double v3 = v0 - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case FilterMode::kLowPass:
      return static_cast<float>(v2);
    case FilterMode::kHighPass:
      // High-pass is what remains of the input after the damped band and low parts are taken out.
      return static_cast<float>(v0 - k_ * v1 - v2);
    case FilterMode::kBandPass:
      return static_cast<float>(v1);
    case FilterMode::kNone:
      break;
  }
  return input;
}

}  // namespace audio
