#pragma once
// Sounds through SDL2_mixer. Effects are mixer channels playing clips decoded once into memory; a song (a long
// looping clip on a source) is streamed from its file on the mixer's music channel instead, so the ~10 MB of a
// decoded song never sits in memory. Either way a voice at volume 0 keeps running and is heard again from where
// it has got to when its volume comes back. Only one song streams at a time; a second one plays decoded.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  // A looping clip at least this long is a song: it streams.
  static constexpr float kStreamFrom = 5;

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
  Mix_Music* MusicOf(const AudioClip& clip);
  bool PlayStreamed(const VoiceRequest& request, VoiceId voice);
  int ChannelOf(VoiceId voice) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file, decoded once
  std::unordered_map<std::string, Mix_Music*> songs_;  // by file, opened for streaming
  std::unordered_set<std::string> failed_;              // files that would not decode (told once)
  VoiceId musicVoice_ = 0;                              // the voice on the music channel; 0 when it is free
  std::vector<VoiceId> channelVoice_;                   // which voice each channel plays
  VoiceId next_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
