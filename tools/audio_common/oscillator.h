#pragma once

#include <optional>
#include <string_view>

#include "audio_common/random.h"

namespace audio {

enum class Waveform { kSine, kTriangle, kSaw, kPulse, kNoise };

std::optional<Waveform> ParseWaveform(std::string_view name);

// One band-limited oscillator. Saw and pulse use polyBLEP corrections so high notes
// stay clean; the pulse has its DC offset removed so any duty cycle sits around zero.
// Noise draws a new random value each time the phase wraps, so its frequency sets how
// coarse it sounds: at or above the sample rate it is plain white noise.
class Oscillator {
 public:
  Oscillator(Waveform wave, uint32_t seed, double startPhase = 0.0);

  // Advances one sample. freqHz and duty may change every call.
  float Next(double freqHz, double duty, double sampleRate);

 private:
  Waveform wave_;
  double phase_;
  float held_ = 0.0f;
  Random random_;
};

}  // namespace audio
