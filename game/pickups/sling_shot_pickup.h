#pragma once
// A bag of slingshot stones: the hero takes it once and carries `amount` more stones. The sum is not limited
// here: the hero cuts his stones to the game master's most on his next frame, so stones above it are lost.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class Animator;
}  // namespace engine

namespace game {

class SlingShotPickup : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SlingShotPickup>& t);

  bool canPickup = true;  // the bag can still be taken
  int amount = 5;         // stones in the bag (the stage sets it)

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::AudioSource* audi = nullptr;
  engine::Animator* anim = nullptr;
};

}  // namespace game
