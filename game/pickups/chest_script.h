#pragma once
// A treasure chest that bursts open when the hero touches it, once: the opening sound, a puff, its idle sparkle
// gone, its lid (`chestTop`) flung up and aside with a random spin, and the coins inside (`coins`, inactive until
// then) popping out one after another, the k-th k x 0.15 s after the opening.
//
//   Content fields: "chestTop" (object with a kinematic rigid body), "poof", "particles" (objects), "coins"
//   (objects, in popping order), "opened". The object carries a trigger box collider and the opening's sound.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace game {

class ChestScript : public engine::Behaviour {
 public:
  static constexpr float kCoinInterval = 0.15f;

  static void Describe(engine::TypeBuilder<ChestScript>& t);

  engine::ObjectRef chestTop;
  engine::ObjectRef poof;
  engine::ObjectRef particles;
  std::vector<engine::ObjectRef> coins;
  bool opened = false;

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::Routine PopCoins();
  void ThrowLid();

  engine::AudioSource* audi = nullptr;
  engine::BoxCollider* boxCol = nullptr;
};

}  // namespace game
