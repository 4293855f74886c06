#pragma once
// A sound: a WAV or Ogg file under content/, named by its path ("sounds/jump.wav"). Loading reads only the
// header (length, rate, channels), so clips load and report their length with no sound device; the sound
// backend decodes the samples when it first needs them. A missing or unreadable file is a content error.
//   const auto* clip = engine::Assets().Get<engine::AudioClip>("sounds/coin1.wav");
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace engine {

class AssetCache;

struct AudioClip : Asset {
  static std::unique_ptr<AudioClip> Load(AssetCache& cache, const std::string& path);

  std::filesystem::path file;  // on disk
  float length = 0;            // seconds
  int sampleRate = 0;
  int channels = 0;
};

}  // namespace engine
