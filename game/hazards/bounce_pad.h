#pragma once
// A bounce pad (tag "Bounce"): plays "Bounce" when the hero touches it. The launch itself is the hero's, who
// reads `power` as his new upward speed.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class BouncePad : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BouncePad>& t);

  float power = 0;  // the hero's launch speed upward, units per second

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::Animator* anim = nullptr;
};

}  // namespace game
