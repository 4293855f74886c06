#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio_common/oscillator.h"
#include "audio_common/svf_filter.h"

namespace music {

// How one instrument makes its sound. Times are in seconds, pitches in semitones.
struct Instrument {
  std::string name;
  audio::Waveform wave = audio::Waveform::kPulse;
  double duty = 0.5;          // pulse width, 0..1
  double pwmDepth = 0.0;      // slow pulse-width wobble, added to duty
  double pwmRate = 0.0;       // Hz
  int unison = 1;             // oscillators per note
  double detune = 0.0;        // cents between the outermost unison oscillators
  double spread = 0.0;        // how far unison oscillators are panned apart, 0..1
  double noise = 0.0;         // white noise mixed into the tone (snares, breathy leads)
  double overtone = 0.0;      // frequency ratio of an added sine partial (4 = two octaves up, 2.76 bell-like), 0 = none
  double overtoneMix = 0.0;   // its level against the main tone
  double overtoneDecay = 0.0; // seconds for it to fade, which makes a struck, chiming attack; 0 = it stays
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;       // level, 0..1
  double release = 0.1;
  double pitchDrop = 0.0;     // semitones above the note at the start, falling away
  double pitchDecay = 0.05;   // seconds for the drop to fade
  double vibrato = 0.0;       // depth in semitones
  double vibratoRate = 5.0;   // Hz
  double vibratoDelay = 0.0;  // seconds before the vibrato fades in
  audio::FilterMode filter = audio::FilterMode::kNone;
  double cutoff = 20000.0;    // Hz
  double resonance = 0.0;     // 0..1
  double filterEnv = 0.0;     // octaves the cutoff opens at the note start
  double filterDecay = 0.1;   // seconds for that opening to close
  double keyTrack = 0.0;      // 1 moves the cutoff with the note's pitch
  double volume = 0.5;
  double pan = 0.0;           // -1 left .. 1 right
  double echo = 0.0;          // send to the song's echo
  double reverb = 0.0;        // send to the song's reverb
  std::optional<double> fixedHz;  // drums: always this pitch, whatever the pattern says
  double arpStep = 0.0;       // rows per arpeggio note; 0 plays chords as chords
  bool arpUpDown = false;     // arpeggio goes up then down instead of restarting
  double glide = 0.0;         // seconds: a note that follows another without a rest slides in from its pitch
  bool arpRetrigger = false;  // every arpeggio note restarts the envelope (keep sustain 0 then)
};

struct Channel {
  std::string name;
  int instrument = -1;              // melodic channels
  std::map<std::string, int> kit;   // drum channels: token letter -> instrument
  bool IsKit() const { return !kit.empty(); }
};

// A note starting (or a release) on a channel at a row of the whole song.
struct NoteEvent {
  size_t row = 0;
  int channel = 0;
  bool release = false;
  int instrument = -1;
  std::vector<int> notes;  // MIDI numbers; several for a chord
  double velocity = 1.0;
};

struct EchoSettings {
  double beats = 0.75;  // delay time in beats
  double feedback = 0.3;
  double damping = 0.3;
  double width = 0.7;
  double level = 1.0;
};

struct ReverbSettings {
  double room = 0.5;
  double damping = 0.5;
  double width = 1.0;
  double level = 1.0;
};

struct Song {
  std::string title;
  double bpm = 120.0;
  int rowsPerBeat = 4;
  double swing = 0.0;  // fraction of a row that every second row is late
  EchoSettings echo;
  ReverbSettings reverb;
  std::vector<Instrument> instruments;
  std::vector<Channel> channels;
  std::vector<NoteEvent> events;  // sorted by row
  size_t totalRows = 0;
};

}  // namespace music
