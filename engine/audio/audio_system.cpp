/*
 * Links the sounds a game asks for to the voices of one backend. A source with something playing
 * sits in a list here, and EndFrame syncs each listed source, drops those that have finished and
 * stops detached sounds whose end time has passed. Both kinds are timed on the runtime's real
 * time. The list holds plain pointers, so a source has to leave it before it is freed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system forget their voices instead of reaching for it later.
  for (AudioSource* source : sources_) {
    source->tracked_ = false;
    source->voice_ = 0;
    source->oneShots_.clear();
  }
}

std::unique_ptr<AudioSystem> AudioSystem::OpenDevice(bool headless) {
  auto open = [headless]() -> std::unique_ptr<AudioBackend> {
    std::string why;
    if (auto device = SdlAudioBackend::Open(headless, &why)) return device;
    Log("audio: cannot open a sound device (" + why + "); the game plays without sound");
    return std::make_unique<SilentAudioBackend>();
  };
  // A window's first picture does not wait for the device; a headless run has no picture to show first.
  if (headless) return std::make_unique<AudioSystem>(open());
  return std::make_unique<AudioSystem>(std::make_unique<DeferredAudioBackend>(open));
}

AudioSystem* AudioSystem::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Track(AudioSource& source) {
  // The flag mirrors membership of the list, so a source is listed at most once and a repeated
  // call costs no search.
  if (source.tracked_) return;
  source.tracked_ = true;
  sources_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
  if (!source.tracked_) return;
  source.tracked_ = false;
  std::erase(sources_, &source);
}

void AudioSystem::PlayDetached(const VoiceRequest& request) {
  if (!request.clip) return;
  VoiceId voice = backend_->Play(request);
  detached_.push_back({voice, Runtime::Current().time.realTime + request.clip->length});
}

void AudioSystem::EndFrame() {
  // Goes first, so a deferred backend has handed its waiting sounds to the device before volume
  // changes and stops are sent.
  backend_->FrameEnded();
  const double now = Runtime::Current().time.realTime;
  std::erase_if(sources_, [&](AudioSource* s) {
    if (s->Sync(*this, now)) return false;
    // Clears the flag directly, because Untrack would erase from the list while it is being
    // walked.
    s->tracked_ = false;
    return true;
  });
  std::erase_if(detached_, [&](const Detached& d) {
    if (now < d.endsAt - 1e-6) return false;  // summed frame times fall just short of a clip's length
    backend_->Stop(d.voice, true);
    return true;
  });
}

}  // namespace engine
