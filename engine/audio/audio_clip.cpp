/*
 * Fills in a clip's facts from its sound file; a ContentError thrown by ReadAudioFileInfo passes
 * straight through, so no half-filled clip is returned.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_file_info.h"
#include "engine/content/asset_cache.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Load(AssetCache& cache, const std::string& path) {
  auto clip = std::make_unique<AudioClip>();
  clip->file = cache.Resolve(path);
  AudioFileInfo info = ReadAudioFileInfo(clip->file, path);
  clip->length = static_cast<float>(info.seconds);
  clip->sampleRate = info.sampleRate;
  clip->channels = info.channels;
  return clip;
}

}  // namespace engine
