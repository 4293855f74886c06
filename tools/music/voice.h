#pragma once

#include <cstddef>
#include <vector>

#include "music/song.h"

namespace music {

// Where a voice's sound goes: the dry mix and the two effect sends, all interleaved stereo.
struct Buses {
  std::vector<float> dry;
  std::vector<float> echo;
  std::vector<float> reverb;
};

// One sounding note (or chord, for an arpeggio) of an instrument.
struct VoicePlan {
  const Instrument* instrument = nullptr;
  std::vector<int> notes;
  double velocity = 1.0;
  size_t startFrame = 0;
  double releaseSeconds = 0.0;  // after the start
  double secondsPerRow = 0.125;
  double glideFrom = 0.0;  // semitones from the previous note's pitch, sliding away over the instrument's glide
  unsigned seed = 1;
};

// Frames from the voice's start until it has faded out.
size_t VoiceLengthFrames(const VoicePlan& plan, double sampleRate);

// Adds the voice into the buses, which must be long enough.
void RenderVoice(const VoicePlan& plan, double sampleRate, Buses& buses);

}  // namespace music
