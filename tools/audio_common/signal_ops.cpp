/*
 * Stateless helpers that measure or change a complete buffer, mostly in place; WrapIntoLoop
 * returns a new one. Filters start from zero on each call, so a signal must be passed whole and
 * not in chunks. Interleaved functions step by the channel count, which must be positive where
 * they divide by it.
 */
#include "audio_common/signal_ops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

float PeakAbs(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void ApplyGain(std::span<float> samples, float gain) {
  for (float& s : samples) s *= gain;
}

void NormalisePeak(std::span<float> samples, double peakDb) {
  const float peak = PeakAbs(samples);
  // Silence has no peak to divide by.
  if (peak <= 0.0f) return;
  ApplyGain(samples, static_cast<float>(DbToGain(peakDb) / peak));
}

void RemoveDc(std::span<float> interleaved, int channels, double sampleRate) {
  // The pole sets a corner near 5 Hz; at 44.1 kHz it is about 0.9993.
  const double pole = std::exp(-2.0 * std::numbers::pi * 5.0 / sampleRate);
  for (int c = 0; c < channels; ++c) {
    double lastIn = 0.0;
    double lastOut = 0.0;
    for (size_t i = static_cast<size_t>(c); i < interleaved.size(); i += static_cast<size_t>(channels)) {
      const double in = interleaved[i];
      lastOut = in - lastIn + pole * lastOut;
      lastIn = in;
      interleaved[i] = static_cast<float>(lastOut);
    }
  }
}

std::vector<float> WrapIntoLoop(std::span<const float> interleaved, size_t loopFrames, int channels) {
  const size_t loopSamples = loopFrames * static_cast<size_t>(channels);
  std::vector<float> loop(loopSamples, 0.0f);
  if (loopSamples == 0) return loop;
  // The loop length is a multiple of the channel count, so samples keep their side: with 4 stereo
  // frames, sample 17 (right) is added to sample 1 (right).
  for (size_t i = 0; i < interleaved.size(); ++i) loop[i % loopSamples] += interleaved[i];
  return loop;
}

void FadeEdges(std::span<float> interleaved, int channels, size_t fadeInFrames, size_t fadeOutFrames) {
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  // A fade-in of 4 frames gives 0, 0.25, 0.5, 0.75, and the fade-out mirrors it down to 0 on the
  // last frame. Where both overlap the smaller gain wins, and a length of 0 skips its division.
  for (size_t f = 0; f < frames; ++f) {
    double gain = 1.0;
    if (f < fadeInFrames) gain = static_cast<double>(f) / static_cast<double>(fadeInFrames);
    const size_t fromEnd = frames - 1 - f;
    if (fromEnd < fadeOutFrames) gain = std::min(gain, static_cast<double>(fromEnd) / static_cast<double>(fadeOutFrames));
    if (gain >= 1.0) continue;
    for (int c = 0; c < channels; ++c) interleaved[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= static_cast<float>(gain);
  }
}

double MaxWindowRms(std::span<const float> mono, size_t windowFrames, double sampleRate) {
  if (mono.empty() || windowFrames == 0) return 0.0;
  const double pole = std::exp(-2.0 * std::numbers::pi * 150.0 / sampleRate);
  std::vector<double> squares(mono.size());
  double lastIn = 0.0;
  double lastOut = 0.0;
  for (size_t i = 0; i < mono.size(); ++i) {
    lastOut = mono[i] - lastIn + pole * lastOut;
    lastIn = mono[i];
    squares[i] = lastOut * lastOut;
  }
  // A sound shorter than the window is averaged over its own length, not diluted with silence.
  const size_t window = std::min(windowFrames, mono.size());
  double sum = 0.0;
  for (size_t i = 0; i < window; ++i) sum += squares[i];
  double best = sum;
  for (size_t i = window; i < squares.size(); ++i) {
    // Adding the entering square and dropping the leaving one keeps the cost independent of the
    // window length.
    sum += squares[i] - squares[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The floor turns a gain of zero into -240 dB instead of minus infinity.
double GainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

}  // namespace audio
