/*
 * Switches its own object off when its trigger meets something tagged as ground, and ignores every
 * other contact.
 */
#include "game/pickups/item_ground_checker.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/state/tags.h"

namespace game {

void ItemGroundChecker::Describe(engine::TypeBuilder<ItemGroundChecker>&) {}

void ItemGroundChecker::OnTriggerEnter(const engine::Collision& other) {
  if (other.gameObject && other.gameObject->CompareTag(tags::kGround)) gameObject().SetActive(false);
}

}  // namespace game
