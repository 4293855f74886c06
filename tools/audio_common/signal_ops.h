#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Whole-buffer operations on interleaved float audio.
namespace audio {

float PeakAbs(std::span<const float> samples);

void ApplyGain(std::span<float> samples, float gain);

// Scales so that the loudest sample sits at peakDb (dBFS). Silence stays silent.
void NormalisePeak(std::span<float> samples, double peakDb);

// First-order high-pass at a few hertz on each channel, removing any DC offset.
void RemoveDc(std::span<float> interleaved, int channels, double sampleRate);

// Folds everything rendered past loopFrames back onto the start, as many times as
// needed, and keeps loopFrames frames. Played end to start, the result continues
// exactly like the rendering would have: release tails and echoes of the last bars
// sound over the first ones, with no jump at the seam.
std::vector<float> WrapIntoLoop(std::span<const float> interleaved, size_t loopFrames, int channels);

// Short linear fades at both ends, so a one-shot sound starts and stops on silence.
void FadeEdges(std::span<float> interleaved, int channels, size_t fadeInFrames, size_t fadeOutFrames);

// Loudest RMS over any window of windowFrames, measured after a gentle high-pass so
// that deep rumble counts for less, roughly as the ear hears it. Mono input.
double MaxWindowRms(std::span<const float> mono, size_t windowFrames, double sampleRate);

double DbToGain(double db);
double GainToDb(double gain);

}  // namespace audio
