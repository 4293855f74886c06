#pragma once
// The walk that walkers, fire spitters and sword knights share: pace along the ground at `walkSpeed`, face the way
// the step goes, turn round when the wall sensor meets ground or a box and, as a ground unit, when the ground
// circle ahead of the feet finds nothing (a ledge). Each kind calls the steps in its own frame order, with its
// own steps (dying, attacking) between them.
// Slopes are ground: the walk goes up and down them at its speed with its feet on them, a slope ahead is ground
// for the ledge test and no wall for the wall sensor, and an enemy standing on one neither sinks nor slides.
// Content fields (every walking kind): groundCheck (a child point ahead of the feet), whatIsGround (layers), rCol
// (the wall sensor, a SideCollider child), walkSpeed (units/s, positive to the right), startLeft, facingRight,
// isGroundUnit (turns back at ledges).
#include "engine/content/type_info.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"
#include "game/state/ground_rules.h"

namespace engine {
class RigidBody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SideCollider;

class WalkingEnemy : public engine::Behaviour {
 public:
  engine::ObjectRef groundCheck;   // centre of the ground circle, mirrored with the enemy
  bool grounded = false;           // the ground circle touched ground in the last physics step
  engine::LayerMask whatIsGround;
  engine::Ref<SideCollider> rCol;  // the wall sensor
  float walkSpeed = 0;             // units/s, positive to the right
  bool startLeft = false;
  bool facingRight = true;
  bool isGroundUnit = false;       // turns back at ledges

  // Toggles the facing, mirrors the enemy (sprite, sensors and points) and allows the next ledge turn 0.2 s later.
  void Flip();

  // Every physics step: the ground ahead under the ground check point; on a slope, the body held on it.
  void FixedUpdate() override;

 protected:
  template <typename T>
  static void DescribeWalk(engine::TypeBuilder<T>& t) {
    t.Field("groundCheck", &WalkingEnemy::groundCheck)
        .Field("whatIsGround", &WalkingEnemy::whatIsGround)
        .Field("rCol", &WalkingEnemy::rCol)
        .Field("walkSpeed", &WalkingEnemy::walkSpeed)
        .Field("startLeft", &WalkingEnemy::startLeft)
        .Field("facingRight", &WalkingEnemy::facingRight)
        .Field("isGroundUnit", &WalkingEnemy::isGroundUnit);
  }

  // At creation: set off to the left when placed so.
  void SetOff();
  // This frame's step: `s` units along x (unless `move` is false: standing to attack), the feet set down on a
  // slope, then the facing follows the step; a step of exactly zero (a pause, a dead enemy) counts as rightward.
  void Walk(float s, bool move = true);
  // The wall sensor met something that is not a slope to walk up: walk back.
  void TurnAtWall();
  // A ground unit with no ground ahead walks back, once, and not again until its turn's FlipOn.
  void TurnAtLedge();

 private:
  engine::Routine FlipOn();
  void MeasureFeet();
  void FollowGround(float step);
  bool GroundAhead() const;  // a slope ahead, or the flat at a slope's foot, where the circle finds nothing
  bool WallAhead() const;    // a face steeper than a slope inside the wall sensor's reach

  float groundRadius = 0.2f;
  bool canFlip = true;  // a ledge turn is allowed
  // The body's bottom, from the position: its ends (before mirroring) and its height.
  bool feetMeasured = false;
  float footHalf = 0, footY = 0;
  engine::RigidBody* body = nullptr;
  engine::SpriteRenderer* sprite = nullptr;  // drawn with its feet on a slope while the body rests on a corner
  bool onSlope = false;              // standing on a slope since the last step
  ground::FlatStretch flatStretch;   // flat ground found round it, not looked at again
  engine::Vec2 slopePoint, slopeNormal;  // the highest point of it under the feet, and its normal
};

}  // namespace game
