/*
 * Plays the object's audio source at every switch-on through the shared PlayIfSoundsOn, looking
 * the source up afresh each time.
 */
#include "game/hazards/effect_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/enemies/enemy_steps.h"

namespace game {

void EffectSound::Describe(engine::TypeBuilder<EffectSound>&) {}

void EffectSound::OnEnable() { enemies::PlayIfSoundsOn(gameObject().GetComponent<engine::AudioSource>()); }

}  // namespace game
