#pragma once
// A heavy stomper hanging over a passage. When the hero walks into its trigger zone it arms its harmful zone
// (`killerCol`) and rumbles; `delay` later it drops, slams into the ground (puff for 0.5 s, a camera shake, the
// stomp sound; every bounce repeats them), rests, and 2.8 s after the drop climbs back at 4 units per second,
// harmless again. It can be set off again from the frame it is back at its height, never while it climbs, and
// never twice while it is armed and still hangs (a hero stepping out and in again during `delay` would otherwise
// start a second drop that could set in during the climb). A hero standing on its back rides the climb, and the
// climb waits while going on would push him into the ceiling (also while he hops on it); it goes on once he is off.
//
//   Content fields: "killerCol" (object, inactive in the scene), "audis" (its sound source), "rumbleS",
//   "stompS" (clips), "poof" (object, the impact puff, inactive), "delay" (seconds), "canTrigger".
//   The object carries a rigid body (kinematic while it hangs) and its trigger zone over the passage below.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
struct AudioClip;
class BoxCollider;
class RigidBody;
}  // namespace engine

namespace game {

class StompyScript : public engine::Behaviour {
 public:
  static constexpr float kClimbSpeed = 4;      // units per second
  static constexpr float kShakeStrength = 0.2f;
  static constexpr float kShakeDuration = 0.15f;
  static constexpr float kHeroHalfWidth = 0.4f;  // how far past its edge a rider's feet still stand on it

  static void Describe(engine::TypeBuilder<StompyScript>& t);

  const engine::AudioClip* rumbleS = nullptr;
  const engine::AudioClip* stompS = nullptr;
  engine::ObjectRef poof;
  bool canTrigger = true;
  bool movingUp = false;
  float delay = 0;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(const engine::Collision& other) override;
  void OnCollisionEnter(const engine::Collision& other) override;

 private:
  engine::Routine Triggered();
  engine::Routine DisablePoof();
  void SetKillerActive(bool on);
  // Climbing by `rise` would lift a hero on its back into the ground above his head.
  bool RiderWouldBeCrushed(float rise) const;

  engine::ObjectRef killerCol;
  engine::Ref<engine::AudioSource> audis;
  engine::Vec3 originPos{};
  bool armed = false;  // from a trigger until the climb starts
  engine::RigidBody* body = nullptr;
  engine::BoxCollider* boxi = nullptr;  // its solid body, whose top a rider stands on
  engine::ObjectRef knownHero;          // the hero, once he has touched it or walked into its zone
};

}  // namespace game
