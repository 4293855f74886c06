/*
 * Times a source's main clip and its one-shots by the runtime's real clock instead of asking the
 * backend what still sounds, so the main clip keeps time even with no audio system. Play notes the
 * start time, and isPlaying, time and Sync measure from it. Play and PlayOneShot also enter the
 * source in the system's list, whose end-of-frame Sync sends volume changes and releases finished
 * voices until nothing is left playing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/content/asset_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
double RealNow() { return Runtime::HasCurrent() ? Runtime::Current().time.realTime : 0.0; }
float Level(float v) { return Clamp(v, 0, 1); }
// A clip has played out this close to its length: frame times summed in floating point fall just short.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("mixGain", &AudioSource::mixGain)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

double AudioSource::elapsed() const { return RealNow() - startedAt_; }

// The elapsed test is needed because playing_ stays set until the next Sync, or for good when no
// system runs one.
bool AudioSource::isPlaying() const {
  return playing_ && (playingLoop_ || elapsed() < playing_->length - kEndSlack);
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  double t = elapsed();
  // A 2 s loop that started 5 s ago reads 1. Play refuses clips of zero length, so the divisor is
  // above 0.
  if (playingLoop_) t = std::fmod(t, static_cast<double>(playing_->length));
  return static_cast<float>(t);
}

void AudioSource::Play() {
  if (!enabled() || !gameObject().activeInHierarchy()) {
    if (!warnedOff_) {
      warnedOff_ = true;
      Log("AudioSource on \"" + gameObject().name() + "\" is switched off, so it does not play");
    }
    return;
  }
  AudioSystem* system = AudioSystem::Current();
  // Only the main voice is cut off, so one-shots play on. This comes before the clip check, so
  // Play with a null or empty clip still silences the previous sound.
  StopMain(system, false);
  if (!clip || clip->length <= 0) return;
  playing_ = clip;
  // Clip and loop flag are copied, so changing either field takes effect at the next Play.
  playingLoop_ = loop;
  startedAt_ = RealNow();
  sentVolume_ = Level(volume * mixGain);
  if (system) {
    voice_ = system->Start({.clip = clip, .volume = sentVolume_, .loop = loop});
    system->Track(*this);
  }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || oneShot->length <= 0 || !enabled() || !gameObject().activeInHierarchy()) return;
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;  // nothing to hear and nothing to keep time for
  // Clamped in two steps, as in Sync: volume 0.5, mixGain 4 and scale 0.5 give 2, held to 1, then
  // 0.5.
  VoiceId v = system->Start({.clip = oneShot, .volume = Level(Level(volume * mixGain) * volumeScale), .oneShot = true});
  oneShots_.push_back({v, RealNow() + oneShot->length, volumeScale});
  system->Track(*this);
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopMain(AudioSystem* system, bool reachedEnd) {
  if (system && voice_) system->backend().Stop(voice_, reachedEnd);
  voice_ = 0;
  playing_ = nullptr;
}

void AudioSource::StopAll() {
  AudioSystem* system = AudioSystem::Current();
  StopMain(system, false);
  if (system)
    for (const auto& o : oneShots_) system->backend().Stop(o.voice, false);
  oneShots_.clear();
}

bool AudioSource::Sync(AudioSystem& system, double now) {
  AudioBackend& backend = system.backend();
  // Ends the main clip before volumes are sent, so a finished voice gets no volume change.
  if (playing_ && !playingLoop_ && now - startedAt_ >= playing_->length - kEndSlack) StopMain(&system, true);
  float level = Level(volume * mixGain);
  if (level != sentVolume_) {
    sentVolume_ = level;
    if (voice_) backend.SetVolume(voice_, level);
    for (const auto& o : oneShots_) backend.SetVolume(o.voice, Level(level * o.scale));
  }
  std::erase_if(oneShots_, [&](const OneShot& o) {
    if (now < o.endsAt - kEndSlack) return false;
    backend.Stop(o.voice, true);
    return true;
  });
  // A looping clip keeps playing_ set, so its source stays in the system's list even at volume 0.
  return playing_ || !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (clip)
    if (AudioSystem* system = AudioSystem::Current()) system->backend().Prepare(*clip);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() {
  StopAll();
  // Must leave the list here, or EndFrame would call Sync on a freed source. OnDisable needs no
  // such step, as the next Sync returns false and drops the source.
  if (AudioSystem* system = AudioSystem::Current()) system->Untrack(*this);
}

}  // namespace engine
