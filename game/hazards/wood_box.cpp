/*
 * A stone's touch runs the whole break in one call: the box is switched off and fixed in place,
 * and its contents are switched on. The box object itself stays, so its animation and sound can
 * play.
 */
#include "game/hazards/wood_box.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void WoodBox::Describe(engine::TypeBuilder<WoodBox>& t) { t.Field("contents", &WoodBox::contents); }

void WoodBox::Awake() {
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  anim = gameObject().GetComponent<engine::Animator>();
  audi = gameObject().GetComponent<engine::AudioSource>();
}

void WoodBox::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kProjectile)) return;
  // No flag records the break; the disabled collider is what keeps later stones from setting it
  // off again.
  if (boxi) boxi->SetEnabled(false);
  if (anim) anim->SetTrigger(anims::breakableBox::kPop);
  if (GameMaster::isSoundOn == 0 && audi) audi->Play();
  // With its collider off the box would fall through the ground: it stays where it broke.
  if (auto* body = gameObject().GetComponent<engine::RigidBody>()) body->SetBodyType(engine::BodyType::Static);
  // The held objects are already in the scene and are switched on, not created; empty references
  // are skipped.
  for (const engine::ObjectRef& held : contents)
    if (engine::GameObject* item = held.Get()) item->SetActive(true);
}

}  // namespace game
