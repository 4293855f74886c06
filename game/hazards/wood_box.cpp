/*
 * Sorts each trigger contact by what touched the box: a punch knocks and leaves it whole, a
 * projectile runs the break once, and anything else is ignored. Awake looks up the components
 * beforehand, and each is tested before use, so a box lacking one still breaks and releases its
 * contents.
 */
#include "game/hazards/wood_box.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/player/punch_script.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void WoodBox::Describe(engine::TypeBuilder<WoodBox>& t) {
  t.Field("contents", &WoodBox::contents).Field("knockSound", &WoodBox::knockSound);
}

void WoodBox::Awake() {
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  anim = gameObject().GetComponent<engine::Animator>();
  audi = gameObject().GetComponent<engine::AudioSource>();
}

void WoodBox::OnTriggerEnter(const engine::Collision& other) {
  // Set by the first stone, so a second stone or a late punch neither replays the pop nor switches
  // the contents on again.
  if (broken) return;
  // The hero's feet carry the punch's tag too: only the punch itself knocks.
  const engine::GameObject* hitter = other.gameObject;
  if (other.CompareTag(tags::kPlayHit) && hitter && hitter->GetComponent<PunchScript>()) {
    if (anim) anim->SetTrigger(anims::breakableBox::kKnock);
    if (GameMaster::isSoundOn == 0 && audi && knockSound) audi->PlayOneShot(knockSound);
    return;
  }
  if (!other.CompareTag(tags::kProjectile)) return;
  broken = true;
  if (boxi) boxi->SetEnabled(false);
  if (anim) anim->SetTrigger(anims::breakableBox::kPop);
  if (GameMaster::isSoundOn == 0 && audi) audi->Play();
  // With its collider off the box would fall through the ground: it stays where it broke.
  if (auto* body = gameObject().GetComponent<engine::RigidBody>()) body->SetBodyType(engine::BodyType::Static);
  // An entry that resolves to no object is skipped, and the rest still switch on.
  for (const engine::ObjectRef& held : contents)
    if (engine::GameObject* item = held.Get()) item->SetActive(true);
}

}  // namespace game
