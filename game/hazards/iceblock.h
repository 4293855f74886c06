#pragma once
// A block of ice the hero pushes along: while he stands beside it, within `rayDistance` of its left or right side,
// and faces it, it slides away from him (`speedL` when pushed from the left, `speedR` from the right), also when he
// stands still. It moves by its position, never into something solid in its way, and sees only solid colliders
// (a checkpoint's zone neither hides the hero nor stops it). Pushed off a ledge's end, it falls under the stage's
// gravity, lands on what it meets and can be pushed on from there. A slope is ground, not a wall: pushed onto one
// it slides up or down it, the middle of its bottom on the ground.
//
//   Content fields: "speedL" (units per second, positive), "speedR" (negative), "rayDistance" (units),
//   "colLeft", "colRight" (objects just outside its left and right sides, where the rays start).
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
struct RaycastHit;
class BoxCollider;
struct GroundHit;
}  // namespace engine

namespace game {

class WF_Controlls;

class Iceblock : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Iceblock>& t);

  float speedL = 0;
  float speedR = 0;
  float rayDistance = 0;
  engine::ObjectRef colLeft;
  engine::ObjectRef colRight;

  void Awake() override;
  void Update() override;

 private:
  static constexpr float kUnder = 0.01f;      // the rays down start this far under its bottom, outside itself
  static constexpr float kEdgeInset = 0.05f;  // and this far in from its ends
  // How far it drops this frame, at most `fall`: to the first ground under it.
  float DropBelow(float fall) const;

  float Bottom(float y) const;  // the height of its bottom when it stands at y
  // The hero pushing from one side: met by that side's ray (or, on a slope, by one along the side's height).
  const WF_Controlls* HeroBeside(const engine::RaycastHit& sideRay, const engine::ObjectRef& side,
                                 engine::Vec2 direction) const;
  engine::GroundHit GroundUnderBlock(engine::Vec3 at, float below) const;
  // The block's height after a step of `dx` to `at`: on a slope (or off its foot) where it rests on the ground.
  float FollowGround(engine::Vec3 at, float dx);

  float fallSpeed = 0;  // units per second, downward
  bool onSlope = false;  // standing on a slope
  engine::BoxCollider* boxi = nullptr;
};

}  // namespace game
