#pragma once
// The simple enemies. A walker paces along the ground at `walkSpeed`, turning when its wall sensor meets ground or
// a box and, as a ground unit, when its ground circle finds no ground ahead (a ledge). A bee shuttles between
// `point1` and `point2`. Either hurts the hero only through its harmful child `killer` (tag "Enemy"), and dies on
// the frame after its kill box is struck by the hero's attack or a stone, whether or not the hero can be hurt:
// killer off, collider off, body static, death sound, camera shake, puff, sprite hidden, a corpse left behind,
// and the object removed 1.2 s later.
// Content fields: killBox, rCol (SideCollider children), killer, poof, groundCheck, point1, point2 (objects),
// whatIsGround (layers), walkSpeed, startLeft, facingRight, isGroundUnit, isBee, doFlips, corpse (template).
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class SpriteRenderer;
class AudioSource;
}  // namespace engine

namespace game {

class SideCollider;

class EnemyAI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemyAI>& t);

  engine::Ref<SideCollider> killBox;  // struck by the hero's attack or a stone
  engine::ObjectRef killer;           // the harmful body; off at death
  engine::ObjectRef groundCheck;      // centre of the ground circle, mirrored with the enemy
  bool grounded = false;              // the ground circle touched ground in the last physics step
  engine::LayerMask whatIsGround;
  engine::Ref<SideCollider> rCol;     // the wall sensor
  engine::ObjectRef poof;             // puff effect, switched on at death
  float walkSpeed = 0;                // units/s, positive to the right
  bool startLeft = false;
  bool facingRight = true;
  bool isGroundUnit = false;          // turns back at ledges
  engine::PrefabRef corpse;           // left where the enemy dies
  bool isBee = false;                 // shuttles between point1 and point2 instead of walking
  engine::ObjectRef point1, point2;
  bool doFlips = false;               // a bee turns at its creation and at each end point

  // Toggles the facing, mirrors the enemy and allows the next ledge turn 0.2 s later.
  void Flip();

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  friend struct EnemyTestAccess;
  void Die();
  engine::Routine FlipOn();
  engine::Routine Dead();

  float groundRadius = 0.2f;
  bool canFlip = true;
  bool p1 = false;  // heading for point2
  bool p2 = false;  // heading for point1
  engine::SpriteRenderer* spriti = nullptr;
  engine::BoxCollider* boxCol = nullptr;
  engine::AudioSource* audi = nullptr;
};

}  // namespace game
