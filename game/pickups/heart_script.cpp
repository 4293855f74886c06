/*
 * Uses up a heart on the hero's first touch, playing its sound and animation and then asking the
 * hero's own component to add the health.
 */
#include "game/pickups/heart_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void HeartScript::Describe(engine::TypeBuilder<HeartScript>&) {}

void HeartScript::Awake() {
  audi = gameObject().GetComponent<engine::AudioSource>();
  anim = gameObject().GetComponent<engine::Animator>();
  canPickup = true;
}

void HeartScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !canPickup) return;
  if (GameMaster::isSoundOn == 0 && audi) audi->Play();
  // Cleared on the first touch, so a second collider of the hero cannot heal him again from the
  // same heart.
  canPickup = false;
  if (anim) anim->SetTrigger(anims::pickup::kPickedUp);
  // At full health the hero gains nothing; the heart is used up all the same.
  if (auto* hero = other.gameObject->GetComponent<WF_Controlls>()) hero->HealthUp();
}

}  // namespace game
