#pragma once
// A heart lying in the stage: the hero takes it once and gains a heart, unless he is already at the most hearts
// he can have, in which case the heart is used up all the same. Its "pu" animation hides it.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class Animator;
}  // namespace engine

namespace game {

class HeartScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HeartScript>& t);

  bool canPickup = true;  // the heart can still be taken

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::AudioSource* audi = nullptr;
  engine::Animator* anim = nullptr;
};

}  // namespace game
