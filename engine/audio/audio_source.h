#pragma once
// A sound on an object: its clip, volume and loop flag. Play starts the clip from its beginning, Stop ends it,
// switching the source or its object off stops it, and with `playOnAwake` it starts each time it is switched on.
// A looping source is how music plays: it keeps running (and its time keeps advancing) at volume 0, so the
// song is heard again from where it has got to when the volume comes back.
// Sounds run in real time: the game's time scale neither slows nor pauses them.
// Content: {"type": "AudioSource", "clip": "sounds/jump.wav", "volume": 1, "loop": false, "playOnAwake": false,
//           "mixGain": 1}
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;
struct AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  const AudioClip* clip = nullptr;
  float volume = 1;  // 0..1; a change is heard from the end of the frame
  // The source's place in the mix, multiplying its volume: the music, whose volume the game holds at 0.1, sits at
  // a gain that lets it be heard under the effects.
  float mixGain = 1;
  bool loop = false;
  bool playOnAwake = false;

  // Plays `clip` from its start (again, when it was playing). A source that is switched off does not play.
  void Play();
  void Stop();
  // Plays another clip once over whatever the source plays, at `volumeScale` times the source's volume (which
  // it follows when that changes).
  // Stop and switching the source off end it too; it does not count for isPlaying or time.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  bool isPlaying() const;
  // Seconds into the clip now playing (0 when nothing plays); a looping clip starts again from 0.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;
    double endsAt;  // real time
    float scale;
  };

  // Called by the system at the end of each frame: sends volume changes and lets finished sounds go.
  // Returns whether the source still has anything playing.
  bool Sync(AudioSystem& system, double now);
  void StopMain(AudioSystem* system, bool reachedEnd);
  void StopAll();
  double elapsed() const;

  const AudioClip* playing_ = nullptr;  // the clip Play started; null when stopped
  bool playingLoop_ = false;
  double startedAt_ = 0;                // real time
  VoiceId voice_ = 0;
  float sentVolume_ = 1;
  std::vector<OneShot> oneShots_;
  bool tracked_ = false;  // in the system's list of sources with something playing
  bool warnedOff_ = false;
};

}  // namespace engine
