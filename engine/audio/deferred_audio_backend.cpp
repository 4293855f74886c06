/*
 * Queues sound requests until the first FrameEnded opens the device, then forwards them. Callers
 * hold ids counted here and `ids_` translates them, so an id given out before the opening still
 * works after it. Prepared clips wait as pointers and must live until then.
 */
#include "engine/audio/deferred_audio_backend.h"

#include <algorithm>

namespace engine {

void DeferredAudioBackend::FrameEnded() {
  if (device_) return device_->FrameEnded();
  device_ = open_();
  for (const AudioClip* clip : prepared_) device_->Prepare(*clip);
  for (const Waiting& w : waiting_) ids_[w.voice] = device_->Play(w.request);
  prepared_.clear();
  waiting_.clear();
}

void DeferredAudioBackend::Prepare(const AudioClip& clip) {
  if (device_) return device_->Prepare(clip);
  prepared_.push_back(&clip);
}

VoiceId DeferredAudioBackend::Play(const VoiceRequest& request) {
  const VoiceId voice = ++next_;
  if (device_) ids_[voice] = device_->Play(request);
  else waiting_.push_back({voice, request});
  return voice;
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (!device_) {
    // Edits the stored request, so the sound starts at its latest volume.
    for (Waiting& w : waiting_)
      if (w.voice == voice) w.request.volume = volume;
    return;
  }
  if (auto it = ids_.find(voice); it != ids_.end()) device_->SetVolume(it->second, volume);
}

void DeferredAudioBackend::Stop(VoiceId voice, bool reachedEnd) {
  if (!device_) {
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    return;
  }
  auto it = ids_.find(voice);
  // A sound stopped before the device opened was never given a device id.
  if (it == ids_.end()) return;
  device_->Stop(it->second, reachedEnd);
  ids_.erase(it);
}

}  // namespace engine
