/*
 * Writes down the sounds it is asked for instead of playing them. Play appends an entry under a
 * fresh id, SetVolume and Stop look the entry up by that id and update it, and the queries read
 * the same list. Stopped entries stay, so a sound can be examined after it ends.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Game time and real time are stamped separately, since the time scale affects only the first;
// without a runtime both read 0.
float GameNow() { return Runtime::HasCurrent() ? Runtime::Current().time.time : 0.0f; }
double RealNow() { return Runtime::HasCurrent() ? Runtime::Current().time.realTime : 0.0; }
}  // namespace

VoiceId RecordingAudioBackend::Play(const VoiceRequest& request) {
  RecordedSound s;
  s.voice = ++next_;
  s.clip = request.clip ? request.clip->path : std::string{};
  s.startVolume = s.volume = request.volume;
  s.loop = request.loop;
  s.oneShot = request.oneShot;
  s.atPoint = request.atPoint;
  s.position = request.position;
  s.startTime = GameNow();
  s.startRealTime = RealNow();
  sounds_.push_back(std::move(s));
  return next_;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  // Changes to an unknown or stopped voice are ignored. A repeat of the same volume still counts
  // as a change.
  if (RecordedSound* s = Mutable(voice); s && !s->stopped) {
    s->volume = volume;
    ++s->volumeChanges;
  }
}

void RecordingAudioBackend::Stop(VoiceId voice, bool reachedEnd) {
  // The first Stop wins, so a later one cannot overwrite reachedEnd or the stop times.
  if (RecordedSound* s = Mutable(voice); s && !s->stopped) {
    s->stopped = true;
    s->reachedEnd = reachedEnd;
    s->stopTime = GameNow();
    s->stopRealTime = RealNow();
  }
}

RecordedSound* RecordingAudioBackend::Mutable(VoiceId voice) {
  for (auto& s : sounds_)
    if (s.voice == voice) return &s;
  return nullptr;
}

const RecordedSound* RecordingAudioBackend::Find(VoiceId voice) const {
  for (const auto& s : sounds_)
    if (s.voice == voice) return &s;
  return nullptr;
}

const RecordedSound* RecordingAudioBackend::Last(const std::string& clipPath) const {
  // Searches from the newest entry back, stopped ones included.
  for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it)
    if (it->clip == clipPath) return &*it;
  return nullptr;
}

int RecordingAudioBackend::CountOf(const std::string& clipPath) const {
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [&](const auto& s) { return s.clip == clipPath; }));
}

int RecordingAudioBackend::PlayingCount() const {
  // A sound past its length still counts until Stop arrives for it.
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [](const auto& s) { return !s.stopped; }));
}

}  // namespace engine
