#include "game/state/ground_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace game::ground {

namespace {
constexpr float kStretch = 1.5f;  // how far either side a look for slopes reaches, to be spared the next looks
}  // namespace

Footing StepOnto(Bottom bottom, float step, float fall, bool wasOnSlope, engine::LayerMask mask,
                 FlatStretch& flat) {
  Footing f;
  engine::PhysicsWorld& physics = engine::Physics();
  const float reach = std::fabs(step) * kSteepest + kReach + std::max(0.0f, fall);
  // Off slopes, nothing is done unless a slope may be near, and on a stretch already found flat not even that.
  if (!wasOnSlope && fall <= kReach && flat.Holds(bottom)) return f;
  f.nearSlope = wasOnSlope;
  if (!f.nearSlope) {
    const Bottom wide{bottom.left - kStretch, bottom.right + kStretch, bottom.y};
    f.nearSlope = physics.TiltedNear(wide.left, wide.right, wide.y, kLift, reach + kStretch * kSteepest, mask);
    if (!f.nearSlope) flat = {wide.left, wide.right, wide.y};
  }
  if (!f.nearSlope) return f;
  f.ground = physics.GroundUnder(bottom.left, bottom.right, bottom.y, kLift, reach, mask);
  if (!f.ground || !IsWalkable(f.ground.normal)) return f;  // a wall's top edge is not a floor
  f.onSlope = IsSlope(f.ground.normal);
  f.setDown = f.onSlope || wasOnSlope;
  f.y = f.ground.restY;
  return f;
}

float Sink(Bottom bottom, engine::LayerMask mask) {
  engine::PhysicsWorld& physics = engine::Physics();
  const float half = (bottom.right - bottom.left) / 2, middle = bottom.left + half;
  if (!physics.TiltedNear(bottom.left, bottom.right, bottom.y, 0, half * kSteepest + kReach, mask)) return 0;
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
