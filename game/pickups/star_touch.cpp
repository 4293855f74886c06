/*
 * Handles the hero's first contact with a star, using the components that Awake looked up and
 * skipping those that were not found.
 */
#include "game/pickups/star_touch.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void StarTouch::Describe(engine::TypeBuilder<StarTouch>& t) { t.Field("starPickup", &StarTouch::starPickup); }

void StarTouch::Awake() {
  audi = gameObject().GetComponent<engine::AudioSource>();
  look = gameObject().GetComponent<engine::SpriteRenderer>();
  trigger = gameObject().GetComponent<engine::Collider>();
}

void StarTouch::OnTriggerEnter(const engine::Collision& other) {
  // Once, however many of the hero's colliders arrive in the same step.
  if (!other.CompareTag(tags::kPlayer) || taken) return;
  taken = true;
  // Zero is the value that means sounds are on.
  if (GameMaster::isSoundOn == 0 && audi) audi->Play();
  // The object itself stays active; what goes off is its picture and its collider.
  if (look) look->SetVisible(false);
  if (trigger) trigger->SetEnabled(false);
  if (engine::GameObject* counted = starPickup.Get()) counted->SetActive(true);
}

}  // namespace game
