#pragma once
// Where sounds go: the sound device (SdlAudioBackend), nowhere (SilentAudioBackend), or a record that tests read
// (RecordingAudioBackend). The AudioSystem owns one; sources reach it through the system.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct AudioClip;

// One playing sound. 0 is no voice.
using VoiceId = uint32_t;

struct VoiceRequest {
  const AudioClip* clip = nullptr;
  float volume = 1;         // 0..1
  bool loop = false;
  bool oneShot = false;     // PlayOneShot or PlayClipAtPoint: not the source's own sound
  bool atPoint = false;     // PlayClipAtPoint: `position` is where it sounds
  Vec3 position{};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Gets a clip ready ahead of its first play (decoding takes a moment); optional.
  virtual void Prepare(const AudioClip& /*clip*/) {}
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Ends a voice. `reachedEnd`: it played out (the device has already let it go); otherwise it is cut off.
  virtual void Stop(VoiceId voice, bool reachedEnd) = 0;
  // The frame's end, after its picture was shown.
  virtual void FrameEnded() {}
};

}  // namespace engine
