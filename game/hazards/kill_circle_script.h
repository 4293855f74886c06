#pragma once
// A spinning hazard (a fire wheel): every frame it adds a torque of 25 x the frame time to its own rigid body, so
// it turns ever faster until the body's angular drag holds it. It burns the hero by the tag the content gives it.
// Content: {"type": "KillCircleScript"} beside a RigidBody (gravity scale 0, angular drag to cap the spin).
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class RigidBody;
}  // namespace engine

namespace game {

class KillCircleScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<KillCircleScript>& t);

  static constexpr float kSpin = 25;  // torque per second of game time

  void Awake() override;
  void Update() override;

 private:
  engine::RigidBody* body = nullptr;
};

}  // namespace game
