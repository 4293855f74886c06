/*
 * Turns the hero's first touch into stones: Awake looks up the sound and animator, and the trigger
 * handler plays them, flags the HUD and raises the hero's static count.
 */
#include "game/pickups/sling_shot_pickup.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void SlingShotPickup::Describe(engine::TypeBuilder<SlingShotPickup>& t) {
  t.Field("amount", &SlingShotPickup::amount);
}

void SlingShotPickup::Awake() {
  audi = gameObject().GetComponent<engine::AudioSource>();
  anim = gameObject().GetComponent<engine::Animator>();
  canPickup = true;
}

void SlingShotPickup::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !canPickup) return;
  // 0 means sounds are on; a bag without an audio source still gives its stones.
  if (GameMaster::isSoundOn == 0 && audi) audi->Play();
  // The hero's body and feet can each report an Enter; without this, a bag of 5 would give 10.
  canPickup = false;
  if (anim) anim->SetTrigger(anims::pickup::kPickedUp);
  HUDScript::SlingCollect = true;
  // Not limited here: the hero cuts his stones to the most he can carry on his next frame.
  WF_Controlls::ammoCount = SaturatingAdd(WF_Controlls::ammoCount, amount);
}

}  // namespace game
