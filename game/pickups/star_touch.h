#pragma once
// The star as the hero finds it in the stage. Touching it takes it, once: its sound plays, the star hides and its
// `starPickup` object switches on, whose StarPickup counts the star.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class StarTouch : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StarTouch>& t);

  engine::ObjectRef starPickup;  // inactive until the star is taken; carries StarPickup
  bool taken = false;

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::AudioSource* audi = nullptr;
  engine::SpriteRenderer* look = nullptr;
  engine::Collider* trigger = nullptr;
};

}  // namespace game
