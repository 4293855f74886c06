#include "game/state/ground_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace game::ground {

Footing StepOnto(Bottom bottom, float step, float fall, bool wasOnSlope, engine::LayerMask mask) {
  Footing f;
  const float reach = std::fabs(step) * kSteepest + kReach + std::max(0.0f, fall);
  f.ground = engine::Physics().GroundUnder(bottom.left, bottom.right, bottom.y, kLift, reach, mask);
  if (!f.ground || !IsWalkable(f.ground.normal)) return f;  // a wall's top edge is not a floor
  f.onSlope = IsSlope(f.ground.normal);
  f.setDown = f.onSlope || wasOnSlope;
  f.y = f.ground.restY;
  return f;
}

float Sink(Bottom bottom, engine::LayerMask mask) {
  engine::PhysicsWorld& physics = engine::Physics();
  const float half = (bottom.right - bottom.left) / 2, middle = bottom.left + half;
  const engine::GroundHit under = physics.GroundUnder(middle, middle, bottom.y, 0, half * kSteepest + kReach, mask);
  if (!under) return 0;
  const float depth = bottom.y - under.restY;
  if (depth <= 0) return 0;
  if (IsSlope(under.normal)) return depth;  // the middle over a slope (at a hill's brow too)
  // The middle over the flat at a slope's foot, the body lifted by its corner already on the rise; at the edge of
  // a ledge, over the flat below it, nothing is drawn otherwise than it always was.
  const engine::GroundHit support = physics.GroundUnder(bottom.left, bottom.right, bottom.y, 0, kReach, mask);
  return support && IsSlope(support.normal) ? depth : 0;
}

}  // namespace game::ground
