/*
 * Tests with one linecast against the ground layer whether a standing hero can be lifted; a rise
 * of zero or less passes unchecked.
 */
#include "game/hazards/head_room.h"

#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "game/state/layer_names.h"

namespace game {

bool HeadRoomTooShort(const engine::GameObject& hero, float rise) {
  if (rise <= 0) return false;
  const engine::Vec2 feet = hero.transform().position().xy();
  const int ground = engine::GameLayers().NameToLayer(layers::kGround);
  // With a rise of 0.1 the line runs from 0.725 to 1.55 above his feet.
  return static_cast<bool>(engine::Physics().Linecast(feet + engine::Vec2{0, kRiderHeight * 0.5f},
                                                      feet + engine::Vec2{0, kRiderHeight + rise},
                                                      engine::LayerMask::Of(ground)));
}

}  // namespace game
