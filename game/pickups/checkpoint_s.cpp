/*
 * Raises a flag once per activation, whether the hero's touch or a direct call to SpawnActivate
 * starts it. Activation and sound have separate guards, and SpawnDeactivate resets both.
 */
#include "game/pickups/checkpoint_s.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void CheckpointS::Describe(engine::TypeBuilder<CheckpointS>& t) {
  t.Field("flag", &CheckpointS::flag)
      .Field("activateS", &CheckpointS::activateS)
      .Method("SpawnActivate", &CheckpointS::SpawnActivate)
      .Method("SpawnDeactivate", &CheckpointS::SpawnDeactivate);
}

void CheckpointS::OnTriggerEnter(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer)) SpawnActivate();
}

void CheckpointS::SpawnActivate() {
  // Later touches end here until SpawnDeactivate clears the guard.
  if (activated) return;
  // With sounds off the chance to sound is kept for a later activation.
  if (GameMaster::isSoundOn == 0 && canSound) {
    // The chance is used up even when no audio source is set.
    canSound = false;
    if (engine::AudioSource* s = activateS.Get()) s->Play();
  }
  if (engine::GameObject* raised = flag.Get()) raised->SetActive(true);
  activated = true;
}

void CheckpointS::SpawnDeactivate() {
  canSound = true;
  activated = false;
  if (engine::GameObject* raised = flag.Get()) raised->SetActive(false);
}

}  // namespace game
