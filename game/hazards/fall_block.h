#pragma once
// A block the hero can stand on that gives way under him. A landing makes it rattle; `waitBeforeFalling` later it
// falls, for 0.2 s still solid (the hero falls with it), then through everything for `dieTimer` seconds; it
// vanishes ("Die"), stops, and comes back solid at its starting place, ready 0.2 s later ("Spawn"). From one
// landing to the next possible one: waitBeforeFalling + dieTimer + 1 s. Landings meanwhile do nothing.
//
//   Content fields: "waitBeforeFalling", "dieTimer" (seconds).
//   The object carries a rigid body (kinematic at rest), a box collider, an animator taking "Rattle", "Die" and
//   "Spawn", and the rattle's sound source.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
class AudioSource;
class BoxCollider;
class RigidBody;
}  // namespace engine

namespace game {

class FallBlock : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FallBlock>& t);

  float waitBeforeFalling = 0;
  float dieTimer = 0;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& other) override;

  bool canTrigger = true;  // armed; false from a landing until it is back

 private:
  engine::Routine Falling();

  engine::Vec3 originPos{};
  engine::Animator* anim = nullptr;
  engine::AudioSource* audi = nullptr;
  engine::BoxCollider* boxi = nullptr;
  engine::RigidBody* body = nullptr;
};

}  // namespace game
