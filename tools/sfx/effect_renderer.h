#pragma once

#include <vector>

#include "sfx/effect.h"

namespace sfx {

struct RenderedEffect {
  std::vector<float> mono;
  double loudnessDb = 0.0;  // loudest 50 ms after levelling
  double peakDb = 0.0;
};

// Renders an effect and levels it: its loudest 50 ms land at the set's loudness plus
// the effect's own level, unless that would push a sample past the peak limit.
RenderedEffect RenderEffect(const Effect& effect, const EffectSet& set, double sampleRate);

}  // namespace sfx
