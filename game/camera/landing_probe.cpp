#include "game/camera/landing_probe.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace game {

namespace {
constexpr float kAboveFeet = 0.25f;  // rays start this far above the feet, clear of the ground he stands on
constexpr float kNoGround = -1;
}  // namespace

float LandingProbe::ColumnDrop(float x, float feetY) const {
  const engine::RaycastHit hit =
      engine::Physics().Raycast({x, feetY + kAboveFeet}, {0, -1}, kDepth + kAboveFeet, ground);
  if (!hit) return kNoGround;
  if (hit.distance <= 0) return 0;  // the ray starts inside: ground at or above the feet
  return std::max(0.0f, feetY - hit.point.y);
}

bool LandingProbe::WallAt(float x, float feetY) const {
  const engine::RaycastHit hit = engine::Physics().Raycast({x, feetY + kJumpHeight}, {0, -1}, 0.01f, ground);
  return hit && hit.distance <= 0;
}

float LandingProbe::DropAhead(engine::Vec2 feet, float dir, float edgeReach) const {
  // The edge: the first column ahead whose ground falls away by more than a step.
  float edge = -1;
  for (float s = kColumn; s <= edgeReach; s += kColumn) {
    const float drop = ColumnDrop(feet.x + dir * s, feet.y);
    if (drop == 0 && WallAt(feet.x + dir * s, feet.y)) return 0;  // a wall before any ledge
    if (drop < 0 || drop > kStep) {
      edge = s;
      break;
    }
  }
  if (edge < 0) return 0;

  float deepest = 0;
  for (float s = edge; s <= edge + kLandingReach; s += kColumn) {
    const float x = feet.x + dir * s;
    const float drop = ColumnDrop(x, feet.y);
    if (drop < 0) continue;  // a pit: nothing to land on in this column
    if (drop <= kStep) {
      if (drop > 0 || !WallAt(x, feet.y)) return 0;  // the way goes on within a jump: a gap, not a drop
      break;                                          // a wall he cannot get over: nothing beyond it counts
    }
    deepest = std::max(deepest, drop);
  }
  return deepest;
}

}  // namespace game
