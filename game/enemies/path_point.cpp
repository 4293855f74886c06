/*
 * Detaches an object from its parent on waking; the world place is worked out first, while
 * localPosition still means the offset from that parent (10 + 5 = 15).
 */
#include "game/enemies/path_point.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"

namespace game {

void PathPoint::Describe(engine::TypeBuilder<PathPoint>&) {}

void PathPoint::Awake() {
  const engine::Transform* parent = transform().parent();
  if (!parent) return;
  const engine::Vec3 at = parent->position() + transform().localPosition();
  transform().SetParent(nullptr);
  transform().SetPosition(at);
}

}  // namespace game
