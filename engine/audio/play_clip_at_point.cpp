/*
 * Hands a one-off sound to the audio system, which times its end; a null or empty clip or no
 * system means silence.
 */
#include "engine/audio/play_clip_at_point.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

namespace engine {

void PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume) {
  if (!clip || clip->length <= 0) return;
  if (AudioSystem* system = AudioSystem::Current())
    system->PlayDetached(
        {.clip = clip, .volume = Clamp(volume, 0, 1), .oneShot = true, .atPoint = true, .position = position});
}

}  // namespace engine
