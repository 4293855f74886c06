#pragma once

#include <optional>
#include <vector>

#include "music/song.h"

namespace music {

struct RenderedSong {
  std::vector<float> stereo;  // interleaved left/right, exactly one loop long
  size_t frames = 0;
  double seconds = 0.0;
  double tailSeconds = 0.0;  // how much sound ran past the end and was folded onto the start
};

struct RenderOptions {
  std::optional<double> peakDb = -3.0;  // where the loudest sample lands; none leaves the raw level
  int soloChannel = -1;                 // render just this channel, for balancing the mix
};

// Renders the whole order list as a seamless loop.
RenderedSong RenderSong(const Song& song, double sampleRate, const RenderOptions& options);

}  // namespace music
