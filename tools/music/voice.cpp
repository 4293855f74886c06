/*
 * Synthesises one VoicePlan and adds it to the buses. Pitch, pulse width and filter cutoff are
 * worked out at a slower control rate, and then each sample passes from the oscillators, sine
 * partial and noise through a filter per side, the envelope, and the level and pan gains. The
 * finished stereo sample goes into the dry bus and, scaled, into the sends. RenderVoice takes its
 * frame count from VoiceLengthFrames, which RenderSong also uses to size the buses, so the two
 * must agree.
 */
#include "music/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_common/envelope.h"
#include "audio_common/oscillator.h"
#include "audio_common/pitch.h"
#include "audio_common/random.h"
#include "audio_common/svf_filter.h"

namespace music {

namespace {

// Pitch, duty and cutoff are updated every few samples; amplitude every sample.
constexpr size_t kControlFrames = 8;
constexpr int kMaxUnison = 4;
constexpr double kRetriggerFadeSeconds = 0.003;

audio::Envelope EnvelopeOf(const Instrument& in) { return {in.attack, in.decay, in.sustain, in.release}; }

// Which chord note an arpeggio plays at time t.
int ArpNote(const VoicePlan& plan, double t) {
  const Instrument& in = *plan.instrument;
  const size_t count = plan.notes.size();
  if (in.arpStep <= 0.0 || count < 2) return plan.notes.front();
  // arpStep counts rows. With arpStep 0.5 and 0.125 s per row a step lasts 0.0625 s, so t = 0.2
  // falls in step 3, which is the first of three notes again.
  const auto step = static_cast<size_t>(t / (in.arpStep * plan.secondsPerRow));
  if (!in.arpUpDown) return plan.notes[step % count];
  // Up and down without repeating either end: three notes give a cycle of 4 and the indices 0, 1,
  // 2, 1. The early return above guarantees two notes or more, so cycle is never zero.
  const size_t cycle = 2 * count - 2;
  const size_t at = step % cycle;
  return plan.notes[at < count ? at : cycle - at];
}

bool Retriggers(const VoicePlan& plan) {
  return plan.instrument->arpRetrigger && plan.instrument->arpStep > 0.0 && plan.notes.size() > 1;
}

}  // namespace

size_t VoiceLengthFrames(const VoicePlan& plan, double sampleRate) {
  const audio::Envelope envelope = EnvelopeOf(*plan.instrument);
  // A retriggered arpeggio keeps sounding until it is released, whatever its sustain.
  const double end = Retriggers(plan) ? plan.releaseSeconds + plan.instrument->release
                                      : envelope.EndTime(plan.releaseSeconds);
  return static_cast<size_t>(std::ceil(end * sampleRate)) + 1;
}

void RenderVoice(const VoicePlan& plan, double sampleRate, Buses& buses) {
  const Instrument& in = *plan.instrument;
  const audio::Envelope envelope = EnvelopeOf(in);
  const size_t frames = VoiceLengthFrames(plan, sampleRate);
  const int unison = std::clamp(in.unison, 1, kMaxUnison);

  std::vector<audio::Oscillator> oscillators;
  double detuneCents[kMaxUnison] = {};
  double gainLeft[kMaxUnison] = {};
  double gainRight[kMaxUnison] = {};
  audio::Random phases(plan.seed);
  for (int u = 0; u < unison; ++u) {
    // Three oscillators sit at -1, 0 and 1; with detune 20 that means -10, 0 and 10 cents. A
    // single one is handled apart to avoid dividing by zero.
    const double position = unison == 1 ? 0.0 : 2.0 * u / (unison - 1) - 1.0;  // -1 .. 1
    detuneCents[u] = 0.5 * in.detune * position;
    const double angle = (std::clamp(in.spread * position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // Constant-power panning: a centred oscillator gets gain 1 on both sides before the division.
    // Dividing by the root of the count keeps the summed power about level as unison grows.
    gainLeft[u] = std::cos(angle) * std::numbers::sqrt2 / std::sqrt(unison);
    gainRight[u] = std::sin(angle) * std::numbers::sqrt2 / std::sqrt(unison);
    // Unison oscillators start out of phase so they do not sum into one loud spike.
    const double phase = unison == 1 ? 0.0 : 0.5 + 0.5 * phases.NextSigned();
    oscillators.emplace_back(in.wave, plan.seed * 7919u + static_cast<unsigned>(u), phase);
  }
  audio::Random noise(plan.seed ^ 0xA5A5A5u);
  audio::Oscillator partial(audio::Waveform::kSine, plan.seed);
  const bool hasPartial = in.overtone > 0.0 && in.overtoneMix > 0.0;
  audio::SvfFilter filterLeft;
  audio::SvfFilter filterRight;

  const double panAngle = (in.pan + 1.0) * std::numbers::pi / 4.0;
  const double level = in.volume * plan.velocity;
  const double outLeft = level * std::cos(panAngle) * std::numbers::sqrt2;
  const double outRight = level * std::sin(panAngle) * std::numbers::sqrt2;

  const bool retrigger = Retriggers(plan);
  const double arpSeconds = in.arpStep * plan.secondsPerRow;
  double freq[kMaxUnison] = {};
  double duty = in.duty;
  double partialGain = in.overtoneMix;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    if (i % kControlFrames == 0) {
      // A fixed frequency is turned into a note number, 220 Hz into 57, so that glide, drop,
      // vibrato and detune can be added in semitones.
      double note = in.fixedHz ? 69.0 + 12.0 * std::log2(*in.fixedHz / 440.0) : ArpNote(plan, t);
      if (plan.glideFrom != 0.0 && in.glide > 0.0) note += plan.glideFrom * std::exp(-t / in.glide);
      if (in.pitchDrop != 0.0) note += in.pitchDrop * std::exp(-t / std::max(in.pitchDecay, 1e-4));
      if (in.vibrato > 0.0 && t > in.vibratoDelay) {
        const double fadeIn = std::min(1.0, (t - in.vibratoDelay) / 0.15);
        note += fadeIn * in.vibrato * std::sin(2.0 * std::numbers::pi * in.vibratoRate * (t - in.vibratoDelay));
      }
      for (int u = 0; u < unison; ++u) freq[u] = audio::NoteToHz(note + detuneCents[u] / 100.0);
      if (hasPartial && in.overtoneDecay > 0.0) partialGain = in.overtoneMix * std::exp(-t / in.overtoneDecay);
      duty = in.duty + in.pwmDepth * std::sin(2.0 * std::numbers::pi * in.pwmRate * t);
      if (in.filter != audio::FilterMode::kNone) {
        // With keyTrack 1, note 72 raises the cutoff by one octave. The note already includes
        // glide, drop and vibrato, so the filter follows those too.
        double octaves = in.keyTrack * (note - 60.0) / 12.0;
        if (in.filterEnv != 0.0) octaves += in.filterEnv * std::exp(-t / std::max(in.filterDecay, 1e-4));
        const double cutoff = in.cutoff * std::exp2(octaves);
        filterLeft.Set(in.filter, cutoff, in.resonance, sampleRate);
        filterRight.Set(in.filter, cutoff, in.resonance, sampleRate);
      }
    }
    double left = 0.0;
    double right = 0.0;
    for (int u = 0; u < unison; ++u) {
      const double s = oscillators[static_cast<size_t>(u)].Next(freq[u], duty, sampleRate);
      left += s * gainLeft[u];
      right += s * gainRight[u];
    }
    if (hasPartial) {
      const double partialHz = freq[0] * in.overtone;
      // The partial is silenced near half the sample rate, beyond which it would alias; at 48000
      // the limit is 21600 Hz.
      const double p = partialHz < 0.45 * sampleRate ? partialGain * partial.Next(partialHz, 0.5, sampleRate) : 0.0;
      left += p;
      right += p;
    }
    if (in.noise > 0.0) {
      const double n = in.noise * noise.NextSigned();
      left += n;
      right += n;
    }
    left = filterLeft.Process(static_cast<float>(left));
    right = filterRight.Process(static_cast<float>(right));
    double amp = envelope.Level(t, plan.releaseSeconds);
    if (retrigger) {
      // Each arpeggio note starts its envelope afresh and closes just before the next one.
      const double inStep = std::fmod(t, arpSeconds);
      const double closing = std::clamp((arpSeconds - inStep) / kRetriggerFadeSeconds, 0.0, 1.0);
      // The envelope restarts per step and is held to the step's length, so the voice's own
      // release has to be applied on top through ReleaseGain. Over the last 3 ms closing ramps to
      // zero: 1.5 ms before the next note it is 0.5.
      amp = envelope.Level(inStep, arpSeconds) * closing * envelope.ReleaseGain(t, plan.releaseSeconds);
    }
    const size_t at = 2 * (plan.startFrame + i);
    const float l = static_cast<float>(left * amp * outLeft);
    const float r = static_cast<float>(right * amp * outRight);
    buses.dry[at] += l;
    buses.dry[at + 1] += r;
    // The sends take the sample after envelope, level and pan, so a quieter voice also echoes
    // less.
    if (in.echo > 0.0) {
      buses.echo[at] += static_cast<float>(l * in.echo);
      buses.echo[at + 1] += static_cast<float>(r * in.echo);
    }
    if (in.reverb > 0.0) {
      buses.reverb[at] += static_cast<float>(l * in.reverb);
      buses.reverb[at + 1] += static_cast<float>(r * in.reverb);
    }
  }
}

}  // namespace music
