#pragma once
// Plays nothing: the game carries on with every source keeping its time, just without a sound device.
#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const VoiceRequest&) override { return ++next_; }
  void SetVolume(VoiceId, float) override {}
  void Stop(VoiceId, bool) override {}

 private:
  VoiceId next_ = 0;
};

}  // namespace engine
