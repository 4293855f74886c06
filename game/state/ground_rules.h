#pragma once
// What the hero and the walking enemies take for ground they can walk: flat ground and slopes up to 1:1 (a normal
// at most 45 degrees from straight up). Steeper faces are walls.
//
// Both move sideways by their position, which on a slope would push them into a rise (the physics shoves them back
// and they slow) or off a fall (they hop down it). So after each step they look at the ground under their flat
// bottom (StepOnto): on a slope, or stepping off one onto the flat, the bottom is set down where a body with that
// bottom comes to rest (on its uphill corner, or on a peak); flat ground is left to the physics as it always was.
// Resting on a corner, the middle of the bottom stands over the slope: Sink is how far below the body the feet are
// drawn, so they stand on the ground.
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/physics/physics_world.h"

namespace game::ground {

constexpr float kSteepest = 1;     // the steepest slope, rise per run
constexpr float kWalkable = 0.7f;  // a surface whose normal's y is at least this is ground (1:1: 0.707)
constexpr float kFlat = 0.999f;    // and above this, flat ground
constexpr float kLift = 0.5f;      // feet are looked for this far above themselves: more than a step ever climbs
constexpr float kReach = 0.05f;    // and this far below, past what the step itself may go down

inline bool IsSlope(engine::Vec2 normal) { return normal.y >= kWalkable && normal.y < kFlat; }
inline bool IsWalkable(engine::Vec2 normal) { return normal.y >= kWalkable; }

// A flat bottom: x from `left` to `right` at height `y`.
struct Bottom {
  float left = 0, right = 0, y = 0;
};

// Where a walker last found no slope near: a stretch of flat ground it need not look at again while it walks on
// it at the same height (most of every stage is flat, and most walkers never leave it).
struct FlatStretch {
  float left = 1, right = 0, y = 0;  // empty at first
  bool Holds(const Bottom& b) const { return b.left >= left && b.right <= right && std::fabs(b.y - y) < 0.01f; }
};

struct Footing {
  bool nearSlope = false;    // a slope may be under the bottom (else nothing more was looked for)
  engine::GroundHit ground;  // the ground found under the bottom
  bool onSlope = false;      // it is a slope
  bool setDown = false;      // the bottom goes to `y`
  float y = 0;
};

// The ground under `bottom` after a sideways step of `step` (the steepest fall over it, and `fall` more for a body
// dropping this step); `wasOnSlope`: the bottom stood on a slope before the step.
Footing StepOnto(Bottom bottom, float step, float fall, bool wasOnSlope, engine::LayerMask mask,
                 FlatStretch& flat);
// How far below the bottom its middle's ground lies, when the body stands on or at a slope (0 otherwise).
float Sink(Bottom bottom, engine::LayerMask mask);

}  // namespace game::ground
