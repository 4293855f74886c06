#pragma once
// A moving platform. It waits at its origin until the hero lands on it, sets off 0.8 s later toward its target
// at `speed`, pauses 0.8 s there, travels back and waits for the next landing. While the hero is inside its carry
// zone (a trigger over the platform's top) the hero's object is its child, so the platform carries him; leaving
// the zone lets go of him at once. The target is read every frame, so a moving target is followed.
//
//   Content fields: "checkpoints" (object: the target point), "speed" (units per second, both ways).
//   The object carries a solid collider to land on and a trigger collider as the carry zone.
//
// A trip starts only on a landing while the platform rests at its origin: a landing during the pause at the
// target would otherwise start the outward leg in the middle of the return, and the two legs would cancel out
// with the platform stuck between its ends. And it never crushes the hero: while he touches its solid side
// without riding it (under it, or against its edge) it holds still, and it does not lift a rider into a ceiling.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class MovePlattform : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<MovePlattform>& t);

  engine::ObjectRef checkpoints;  // the target point
  float speed = 0;
  bool startMoving = false;       // a start is pending; cleared in every frame at the origin
  bool isMoving0 = false;         // travelling to the target
  bool isMoving1 = false;         // travelling back

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& other) override;
  void OnCollisionExit(const engine::Collision& other) override;
  void OnTriggerStay(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;

 private:
  engine::Routine StartMoving();
  engine::Routine BackToOrigin();
  bool AtOrigin() const;
  bool BlockedByHero() const;
  // Rising by `rise` would push the hero it carries into ground above his head.
  bool RiderWouldHitHisHead(float rise) const;

  engine::Vec3 originPos{};
  engine::ObjectRef touchingHero;  // the hero while he touches the solid collider
  engine::ObjectRef rider;         // the hero while it carries him
};

}  // namespace game
