/*
 * Fires on a repeating timer that runs whether or not the hero is near. Awake starts the schedule,
 * the trigger callbacks set and clear isActive, and Fire returns early while it is false. With a
 * delay of 1.5, a hero who enters at 2 s meets the first shot at 3 s.
 */
#include "game/hazards/fire_gun.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/render/animator.h"
#include "game/state/anim_params.h"
#include "game/state/delayed_calls.h"
#include "game/state/tags.h"

namespace game {

void FireGun::Describe(engine::TypeBuilder<FireGun>& t) {
  t.Field("spawnPoint", &FireGun::spawnPoint)
      .Field("fireBall", &FireGun::fireBall)
      .Field("poof", &FireGun::poof)
      .Field("delay", &FireGun::delay)
      .Field("isActive", &FireGun::isActive)
      .Method(calls::kFire.c_str(), &FireGun::Fire);
}

void FireGun::Awake() {
  anim = gameObject().GetComponent<engine::Animator>();
  engine::InvokeRepeating(*this, calls::kFire, delay, delay);
}

void FireGun::OnTriggerStay(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer)) isActive = true;
}

void FireGun::OnTriggerExit(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer)) isActive = false;
}

void FireGun::Fire() {
  if (!isActive) return;
  if (anim) anim->SetTrigger(anims::fireGun::kShoot);
  const engine::GameObject* muzzle = spawnPoint.Get();
  // Without a muzzle the shooting animation has already been triggered, but nothing is spawned.
  if (!muzzle) return;
  const engine::Vec3 at = muzzle->transform().position();
  if (poof) engine::Instantiate(poof, at);
  if (fireBall) engine::Instantiate(fireBall, at);
}

}  // namespace game
