#pragma once
// A fire gun: like the dispenser it ticks every `delay` seconds from its creation, but it fires only while the
// hero is inside its trigger zone: then each tick sets "Shoot", spawns the muzzle effect `poof` and a `fireBall`
// at `spawnPoint`. A hero who steps in waits for the next tick of that fixed schedule.
// Content: {"type": "FireGun", "spawnPoint": "Muzzle", "fireBall": "FireBallLeft", "poof": "MuzzleFlash",
//           "delay": 1.5} with an Animator and a trigger collider (the zone) on the same object.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class FireGun : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireGun>& t);

  engine::ObjectRef spawnPoint;  // the muzzle
  engine::PrefabRef fireBall;    // the projectile
  engine::PrefabRef poof;        // the muzzle effect of each shot
  float delay = 1.5f;            // seconds: the period and the first wait
  bool isActive = false;         // the hero is inside the zone

  void Awake() override;
  void OnTriggerStay(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;
  // Called by name on the repeating schedule set up at creation.
  void Fire();

 private:
  engine::Animator* anim = nullptr;
};

}  // namespace game
