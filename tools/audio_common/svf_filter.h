#pragma once

#include <optional>
#include <string_view>

namespace audio {

enum class FilterMode { kNone, kLowPass, kHighPass, kBandPass };

std::optional<FilterMode> ParseFilterMode(std::string_view name);

// Two-pole state-variable filter in trapezoidal form: stays stable and quiet while
// its cutoff sweeps every few samples, which both the songs and the effects do.
class SvfFilter {
 public:
  // resonance 0 gives a flat (Butterworth) response, towards 1 a ringing peak.
  void Set(FilterMode mode, double cutoffHz, double resonance, double sampleRate);
  float Process(float input);

 private:
  FilterMode mode_ = FilterMode::kNone;
  double k_ = 1.414;
  double a1_ = 1.0;
  double a2_ = 0.0;
  double a3_ = 0.0;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

}  // namespace audio
