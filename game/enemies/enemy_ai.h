#pragma once
// The simple enemies. A walker paces along the ground at `walkSpeed`, turning when its wall sensor meets ground or
// a box and, as a ground unit, when its ground circle finds no ground ahead (a ledge). A bee shuttles between
// `point1` and `point2`. Either hurts the hero only through its harmful child `killer` (tag "Enemy"), and dies on
// the frame after its kill box is struck by the hero's attack or a stone, whether or not the hero can be hurt:
// killer off, collider off, body static, death sound, camera shake, puff, sprite hidden, a corpse left behind,
// and the object removed 1.2 s later.
// Content fields: killBox, rCol (SideCollider children), killer, poof, groundCheck, point1, point2 (objects),
// whatIsGround (layers), walkSpeed, startLeft, facingRight, isGroundUnit, isBee, doFlips, corpse (template).
#include "engine/core/refs.h"
#include "engine/time/routine.h"
#include "game/enemies/walking_enemy.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
class AudioSource;
}  // namespace engine

namespace game {

class SideCollider;

// Walkers walk the shared walk (walking_enemy.h); a bee carries it but only its wall turn and Flip act.
class EnemyAI : public WalkingEnemy {
 public:
  static void Describe(engine::TypeBuilder<EnemyAI>& t);

  engine::Ref<SideCollider> killBox;  // struck by the hero's attack or a stone
  engine::ObjectRef killer;           // the harmful body; off at death
  engine::ObjectRef poof;             // puff effect, switched on at death
  engine::PrefabRef corpse;           // left where the enemy dies
  bool isBee = false;                 // shuttles between point1 and point2 instead of walking
  engine::ObjectRef point1, point2;
  bool doFlips = false;               // a bee turns at its creation and at each end point

  void Awake() override;
  void Update() override;

 private:
  friend struct EnemyTestAccess;
  void Die();
  engine::Routine Dead();

  bool p1 = false;  // heading for point2
  bool p2 = false;  // heading for point1
  engine::SpriteRenderer* spriti = nullptr;
  engine::BoxCollider* boxCol = nullptr;
  engine::AudioSource* audi = nullptr;
};

}  // namespace game
