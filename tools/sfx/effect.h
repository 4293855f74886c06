#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio_common/oscillator.h"

namespace sfx {

// One voice of an effect: an oscillator with its own pitch path, envelope and filters.
// Times are in seconds, pitch changes in semitones, so settings read the same at any pitch.
struct Layer {
  audio::Waveform wave = audio::Waveform::kPulse;
  double duty = 0.5;
  double dutySweep = 0.0;     // change of duty per second
  double freq = 440.0;        // Hz at the start (for noise: how often a new random value is drawn)
  double slide = 0.0;         // semitones per second
  double slideAccel = 0.0;    // semitones per second, per second
  double freqMin = 20.0;
  double freqMax = 22000.0;
  std::vector<std::pair<double, double>> steps;  // (time, semitones) pitch jumps, e.g. a coin's second note
  double vibrato = 0.0;       // semitones
  double vibratoRate = 6.0;   // Hz
  double tremolo = 0.0;       // 0..1 depth of a volume wobble
  double tremoloRate = 10.0;  // Hz
  double delay = 0.0;         // when the layer starts
  double attack = 0.003;
  double hold = 0.05;         // full level after the attack
  double decay = 0.1;         // fade to silence after the hold
  double punch = 0.0;         // extra level right after the attack, fading over 40 ms
  double lowpass = 0.0;       // Hz, 0 = off
  double lowpassSweep = 0.0;  // octaves per second
  double highpass = 0.0;      // Hz, 0 = off
  double highpassSweep = 0.0; // octaves per second
  double resonance = 0.0;     // 0..1, for both filters
  double repeat = 0.0;        // restart the pitch path every this many seconds, 0 = never
  double volume = 1.0;

  double EndTime() const { return delay + attack + hold + decay; }
};

struct Echo {
  double time = 0.1;
  double feedback = 0.3;
  double mix = 0.3;
};

struct Effect {
  std::string name;
  std::vector<Layer> layers;
  double level = 0.0;  // dB against the common loudness
  std::optional<Echo> echo;
};

struct EffectSet {
  double loudness = -16.0;  // dBFS, the loudest 50 ms of each effect
  double peakLimit = -1.0;  // dBFS, no sample above this
  std::vector<Effect> effects;
};

}  // namespace sfx
