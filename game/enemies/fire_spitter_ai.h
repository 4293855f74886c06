#pragma once
// The fire spitter: walks and turns like a walker, and when its detector finds the hero it stops, charges for
// 0.8 s and spits a fireball the way it faces, stands 0.5 s more, then walks on to the right at 4 units a second;
// the next attack can start 3.3 s after this one began. It dies on the frame after its kill box is struck, but
// only at a moment when the hero can be hurt: killer off, puff, sprite hidden, a corpse, and removed 0.5 s later
// (an attack under way still spits if its moment comes within that time).
// Content fields: killBox, rCol, playerDetector (SideCollider children), killer, poof, groundCheck, spawnPos
// (objects), whatIsGround (layers), walkSpeed, startLeft, facingRight, isGroundUnit, fireBallR, fireBallL, corpse
// (templates), firecharge (a ParticleSystem; an AudioSource beside it plays with it).
#include "engine/core/refs.h"
#include "engine/time/routine.h"
#include "game/enemies/walking_enemy.h"

namespace engine {
class SpriteRenderer;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class SideCollider;

class FireSpitterAI : public WalkingEnemy {
 public:
  static void Describe(engine::TypeBuilder<FireSpitterAI>& t);

  static constexpr float kWalkOn = 4;  // units/s to the right after every attack

  engine::Ref<SideCollider> killBox;
  engine::ObjectRef killer;
  engine::ObjectRef poof;
  engine::Ref<SideCollider> playerDetector;
  engine::PrefabRef fireBallR, fireBallL;  // spat facing right, facing left
  engine::ObjectRef spawnPos;              // where fireballs appear, mirrored with the spitter
  engine::PrefabRef corpse;
  engine::Ref<engine::ParticleSystem> firecharge;

  void Awake() override;
  void Update() override;

 private:
  friend struct EnemyTestAccess;
  void Die();
  // Starts an attack without touching canShoot (content may call it by name; the spitter itself never does).
  void Shoot();
  engine::Routine ContinueWalk();
  engine::Routine Dead();

  bool canShoot = true;
  bool shooting = false;
  engine::SpriteRenderer* spriti = nullptr;
  engine::Animator* anim = nullptr;
};

}  // namespace game
