#pragma once
// The sound device opened once the first picture has been shown, so a launch does not wait for it (a desktop's
// sound server can take tens of milliseconds to answer). Until then every request waits here; when the device
// opens, the sounds still playing start in the order asked, at their volumes, a frame or two late, and from then on
// every request goes straight to it.
//   auto deferred = std::make_unique<DeferredAudioBackend>([] { return OpenTheDevice(); });
//   deferred->FrameEnded();   // the AudioSystem calls it at the end of each frame: the first one opens the device
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class DeferredAudioBackend : public AudioBackend {
 public:
  // `open` returns the device's backend (never null: a silent one when there is no device).
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  explicit DeferredAudioBackend(Opener open) : open_(std::move(open)) {}

  bool opened() const { return device_ != nullptr; }
  AudioBackend* device() { return device_.get(); }

  void FrameEnded() override;
  void Prepare(const AudioClip& clip) override;
  VoiceId Play(const VoiceRequest& request) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice, bool reachedEnd) override;

 private:
  Opener open_;
  std::unique_ptr<AudioBackend> device_;
  struct Waiting {
    VoiceId voice;
    VoiceRequest request;
  };
  std::vector<Waiting> waiting_;              // asked for before the device opened, still playing
  std::vector<const AudioClip*> prepared_;    // clips to get ready when it opens
  std::unordered_map<VoiceId, VoiceId> ids_;  // ours to the device's
  VoiceId next_ = 0;
};

}  // namespace engine
