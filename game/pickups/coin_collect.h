#pragma once
// A coin. When the hero touches it, it plays "Pickup", counts one coin into the game master's total, raises the
// HUD's coin pulse and switches itself off 1.4 s later. It counts once however many of the hero's colliders
// touch it. Its sound is the hero's (coins carry the tag "Coin", and the hero plays its coin sounds in turn).
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class Animator;
}  // namespace engine

namespace game {

class CoinCollect : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CoinCollect>& t);

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  // Run by name 1.4 s after pickup: the coin's object goes off.
  void DisableCoin();

  bool canCount = true;  // not counted yet
  engine::BoxCollider* boxi = nullptr;
  engine::Animator* anim = nullptr;
};

}  // namespace game
