/*
 * Polls the sound switch from Awake and Update through one shared function, so a change needs no
 * message to the rotor.
 */
#include "game/hazards/rotor_sound_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/state/game_master.h"

namespace game {

void RotorSoundScript::Describe(engine::TypeBuilder<RotorSoundScript>&) {}

void RotorSoundScript::Awake() {
  audioS = gameObject().GetComponent<engine::AudioSource>();
  FollowTheSoundSwitch();
}

void RotorSoundScript::Update() { FollowTheSoundSwitch(); }

void RotorSoundScript::FollowTheSoundSwitch() {
  if (!audioS) return;
  // The switch counts 0 as on; any other value silences the rotor.
  const bool soundsPlay = GameMaster::isSoundOn == 0;
  if (audioS->enabled() != soundsPlay) audioS->SetEnabled(soundsPlay);
  if (soundsPlay && !audioS->isPlaying()) audioS->Play();
}

}  // namespace game
