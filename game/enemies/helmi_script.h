#pragma once
// The sword enemy: walks and turns like a walker, and when its detector finds the hero it creeps on at 0.1 units a
// second the way it faces, swings its sword (the swing object is live from 0.4 s to 0.7 s), then walks on at its
// old speed; the next attack can start 2.9 s after this one began. It dies like the fire spitter, only while the
// hero can be hurt, and also plays "Dead", drops its sword and may tumble (its body's fixed angle is released).
// Content fields: killBox, rCol, playerDetector (SideCollider children), killer, poof, groundCheck, swordFX, sword
// (objects), whatIsGround (layers), walkSpeed, startLeft, facingRight, isGroundUnit, corpse, swordCorpse
// (templates), swordS (a sound clip).
#include "engine/core/refs.h"
#include "engine/time/routine.h"
#include "game/enemies/walking_enemy.h"

namespace engine {
class SpriteRenderer;
class Animator;
struct AudioClip;
}  // namespace engine

namespace game {

class SideCollider;

class HelmiScript : public WalkingEnemy {
 public:
  static void Describe(engine::TypeBuilder<HelmiScript>& t);

  static constexpr float kCreep = 0.1f;  // units/s during an attack, keeping the facing

  engine::Ref<SideCollider> killBox;
  engine::ObjectRef killer;
  engine::ObjectRef poof;
  engine::Ref<SideCollider> playerDetector;
  engine::ObjectRef swordFX;  // the swing, live only while it swings
  engine::ObjectRef sword;    // the sword it holds
  engine::PrefabRef corpse, swordCorpse;
  const engine::AudioClip* swordS = nullptr;

  void Awake() override;
  void Update() override;

 private:
  friend struct EnemyTestAccess;
  void Die();
  // Starts an attack without touching canShoot (content may call it by name; the enemy itself never does).
  void Shoot();
  engine::Routine ContinueWalk();
  engine::Routine Dead();

  float tmpWspeed = 0;  // the walking speed from before the attack
  bool canShoot = true;
  engine::SpriteRenderer* spriti = nullptr;
  engine::Animator* anim = nullptr;
};

}  // namespace game
