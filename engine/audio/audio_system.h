#pragma once
// Owns the sound backend and keeps sources and the backend in step at the end of every frame: volume changes,
// sounds that have played out. The game opens the device; tests give it a RecordingAudioBackend.
//   rt.AddSystem(engine::AudioSystem::OpenDevice(headless));   // silent, with one log line, when there is none
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/system.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The sound device through SDL2_mixer; headless runs use SDL's dummy driver (no sound card needed). A window's
  // device opens at the end of the first frame, once its picture is shown (deferred_audio_backend.h). When the
  // device cannot open, the game carries on silently after one log line.
  static std::unique_ptr<AudioSystem> OpenDevice(bool headless);
  // The running game's audio system; nullptr when it has none (sources then keep time but make no sound).
  static AudioSystem* Current();

  AudioBackend& backend() { return *backend_; }
  template <typename B>
  B& backendAs() { return dynamic_cast<B&>(*backend_); }

  // A sound that belongs to no source (PlayClipAtPoint); it ends by itself.
  void PlayDetached(const VoiceRequest& request);

  void EndFrame() override;

 private:
  friend class AudioSource;
  VoiceId Start(const VoiceRequest& request) { return backend_->Play(request); }
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;  // with something playing (they leave the list before they are freed)
  struct Detached {
    VoiceId voice;
    double endsAt;
  };
  std::vector<Detached> detached_;
};

}  // namespace engine
