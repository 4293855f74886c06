#pragma once
// Sounds through SDL2_mixer: every voice, music included, is a mixer channel playing a decoded clip, so a song
// at volume 0 keeps running and is heard again mid-song when its volume comes back.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device. With `headless`, SDL's dummy driver is used unless SDL_AUDIODRIVER names another.
  // nullptr when the device cannot open (the caller carries on silently).
  static std::unique_ptr<SdlAudioBackend> Open(bool headless, std::string* whyNot = nullptr);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Prepare(const AudioClip& clip) override;
  VoiceId Play(const VoiceRequest& request) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice, bool reachedEnd) override;

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file, decoded once
  std::unordered_set<std::string> failed_;              // files that would not decode (told once)
  std::vector<VoiceId> channelVoice_;                   // which voice each channel plays
  VoiceId next_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
