#pragma once
// A backend for tests: plays nothing, needs no device, and keeps every sound that was played, with its clip,
// volume and the game and real times at which it started and stopped.
//   auto& rec = rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
//                   .backendAs<engine::RecordingAudioBackend>();
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct RecordedSound {
  VoiceId voice = 0;
  std::string clip;           // content path
  float startVolume = 0;
  float volume = 0;           // the latest
  bool loop = false;
  bool oneShot = false;
  bool atPoint = false;
  Vec3 position{};
  float startTime = 0;        // game time
  double startRealTime = 0;
  bool stopped = false;
  bool reachedEnd = false;    // played out, rather than cut off
  float stopTime = 0;         // game time
  double stopRealTime = 0;
  int volumeChanges = 0;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const VoiceRequest& request) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice, bool reachedEnd) override;

  const std::vector<RecordedSound>& sounds() const { return sounds_; }
  const RecordedSound* Find(VoiceId voice) const;
  // The most recent sound of a clip; nullptr when it never played.
  const RecordedSound* Last(const std::string& clipPath) const;
  int CountOf(const std::string& clipPath) const;
  int PlayingCount() const;
  void Clear() { sounds_.clear(); }

 private:
  RecordedSound* Mutable(VoiceId voice);
  std::vector<RecordedSound> sounds_;
  VoiceId next_ = 0;
};

}  // namespace engine
