/*
 * Turns each activation of its object into one StarUp call on the HUD, or into nothing when no HUD
 * is found.
 */
#include "game/pickups/star_pickup.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "game/hud/hud_script.h"
#include "game/state/object_names.h"

namespace game {

void StarPickup::Describe(engine::TypeBuilder<StarPickup>&) {}

void StarPickup::OnEnable() {
  engine::GameObject* hud = engine::FindObject(objects::kHudAndMenus);
  hudi = hud ? hud->GetComponent<HUDScript>() : nullptr;
  // Every activation is one more star.
  if (hudi) hudi->StarUp();
}

}  // namespace game
