/*
 * Turns an effect description into levelled mono samples. RenderEffect sizes one buffer for the
 * latest layer end plus the echo tail, RenderLayer adds each layer into it, and the echo then runs
 * once over the mix. DC removal and edge fades come before the loudness measurement, because both
 * change the level that the final gain is computed from.
 */
#include "sfx/effect_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_common/envelope.h"
#include "audio_common/random.h"
#include "audio_common/signal_ops.h"
#include "audio_common/svf_filter.h"

namespace sfx {

namespace {

// Pitch, duty and filter settings are refreshed once per 8 samples (about 0.18 ms at 44.1 kHz),
// which keeps exp2, sin and filter setup out of most samples.
constexpr size_t kControlFrames = 8;
constexpr double kPunchSeconds = 0.04;
constexpr double kLoudnessWindowSeconds = 0.05;

// The last entry in list order whose time has passed wins, so steps must be sorted by time.
// Offsets replace each other: with (0.1, 4) and (0.2, 7), t = 0.15 gives 4 and t = 0.25 gives 7.
double StepOffset(const Layer& layer, double t) {
  double semitones = 0.0;
  for (const auto& [at, offset] : layer.steps) {
    if (t >= at) semitones = offset;
  }
  return semitones;
}

void RenderLayer(const Layer& layer, uint32_t seed, double sampleRate, std::vector<float>& out) {
  const audio::Envelope envelope(layer.attack, 0.0, 1.0, layer.decay);
  const double releaseAt = layer.attack + layer.hold;
  const auto start = static_cast<size_t>(layer.delay * sampleRate);
  const auto frames = static_cast<size_t>((layer.attack + layer.hold + layer.decay) * sampleRate) + 1;
  audio::Oscillator oscillator(layer.wave, seed);
  audio::SvfFilter lowpass;
  audio::SvfFilter highpass;
  double freq = layer.freq;
  double duty = layer.duty;
  for (size_t i = 0; i < frames && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    if (i % kControlFrames == 0) {
      // A repeat restarts only the slide and the steps; vibrato, duty and filter sweeps run on
      // with t. With repeat 0.1, t = 0.25 gives pitchTime 0.05.
      const double pitchTime = layer.repeat > 0.0 ? std::fmod(t, layer.repeat) : t;
      double semitones = layer.slide * pitchTime + 0.5 * layer.slideAccel * pitchTime * pitchTime;
      semitones += StepOffset(layer, pitchTime);
      semitones += layer.vibrato * std::sin(2.0 * std::numbers::pi * layer.vibratoRate * t);
      freq = std::clamp(layer.freq * std::exp2(semitones / 12.0), layer.freqMin, layer.freqMax);
      duty = std::clamp(layer.duty + layer.dutySweep * t, 0.05, 0.95);
      if (layer.lowpass > 0.0) {
        lowpass.Set(audio::FilterMode::kLowPass, layer.lowpass * std::exp2(layer.lowpassSweep * t), layer.resonance,
                    sampleRate);
      }
      if (layer.highpass > 0.0) {
        highpass.Set(audio::FilterMode::kHighPass, layer.highpass * std::exp2(layer.highpassSweep * t),
                     layer.resonance, sampleRate);
      }
    }
    double s = oscillator.Next(freq, duty, sampleRate);
    s = highpass.Process(lowpass.Process(static_cast<float>(s)));
    double gain = envelope.Level(t, releaseAt) * layer.volume;
    // The boost starts at 1 + punch when the attack ends and has decayed to about 37% of its extra
    // after 0.04 s.
    if (layer.punch > 0.0 && t > layer.attack) gain *= 1.0 + layer.punch * std::exp(-(t - layer.attack) / kPunchSeconds);
    if (layer.tremolo > 0.0) {
      // Tremolo only ducks: the factor moves between 1 and 1 - tremolo, starting at 1.
      gain *= 1.0 - layer.tremolo * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * layer.tremoloRate * t));
    }
    out[start + i] += static_cast<float>(s * gain);
  }
}

// Repeats fade by 'feedback' each time; the mix sets how loud the first one is.
void ApplyEcho(const Echo& echo, double sampleRate, std::vector<float>& out) {
  // At least one sample, since a zero delay would read wet[i] before it is written.
  const auto delay = std::max<size_t>(1, static_cast<size_t>(echo.time * sampleRate));
  std::vector<float> wet(out.size(), 0.0f);
  for (size_t i = delay; i < out.size(); ++i) {
    // With feedback 0.5 and mix 0.4 the repeats come out at 0.4, 0.2 and 0.1 of the dry sound.
    wet[i] = static_cast<float>(out[i - delay] + echo.feedback * wet[i - delay]);
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(echo.mix * wet[i]);
}

}  // namespace

RenderedEffect RenderEffect(const Effect& effect, const EffectSet& set, double sampleRate) {
  double seconds = 0.0;
  for (const Layer& layer : effect.layers) seconds = std::max(seconds, layer.EndTime());
  // Feedback must stay below 1, where its logarithm is negative; 0.5 gives a tail of about 9.4
  // echo times.
  if (effect.echo && effect.echo->feedback > 0.0) {
    // Long enough for the repeats to fall 50 dB below the first.
    seconds += effect.echo->time * (1.0 + std::log(0.003) / std::log(effect.echo->feedback));
  } else if (effect.echo) {
    seconds += effect.echo->time;
  }

  RenderedEffect result;
  result.mono.assign(static_cast<size_t>(seconds * sampleRate) + 1, 0.0f);
  uint32_t index = 0;
  for (const Layer& layer : effect.layers) {
    RenderLayer(layer, audio::SeedFromName(effect.name.c_str(), index++), sampleRate, result.mono);
  }
  if (effect.echo) ApplyEcho(*effect.echo, sampleRate, result.mono);
  audio::RemoveDc(result.mono, 1, sampleRate);
  audio::FadeEdges(result.mono, 1, static_cast<size_t>(0.001 * sampleRate), static_cast<size_t>(0.005 * sampleRate));

  const auto window = static_cast<size_t>(kLoudnessWindowSeconds * sampleRate);
  const double loudness = audio::MaxWindowRms(result.mono, window, sampleRate);
  // A silent effect skips levelling, which would divide by zero.
  if (loudness > 0.0) {
    double gain = audio::DbToGain(set.loudness + effect.level) / loudness;
    const double peak = audio::PeakAbs(result.mono) * gain;
    // The peak already includes the gain: a gain of 2 with a peak of 1.2 and a limit of 0.9 drops
    // to 1.5, leaving the effect quieter than its target.
    if (peak > audio::DbToGain(set.peakLimit)) gain *= audio::DbToGain(set.peakLimit) / peak;
    audio::ApplyGain(result.mono, static_cast<float>(gain));
  }
  result.loudnessDb = audio::GainToDb(audio::MaxWindowRms(result.mono, window, sampleRate));
  result.peakDb = audio::GainToDb(audio::PeakAbs(result.mono));
  return result;
}

}  // namespace sfx
