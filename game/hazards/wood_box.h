#pragma once
// A wooden box that a slingshot stone ("projectile") breaks open for good: it stops colliding, plays "pop" and its
// sound, stays where it is, and the objects it holds switch on where they lie. Nothing else breaks it: a punch only
// knocks on it ("knock": a dull thud and, over the box, a bubble with a flying stone), so the player learns that
// stones break boxes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class Animator;
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class WoodBox : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WoodBox>& t);

  std::vector<engine::ObjectRef> contents;  // released when the box breaks, inactive until then
  const engine::AudioClip* knockSound = nullptr;  // a punch on the box

  void Awake() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::BoxCollider* boxi = nullptr;
  engine::Animator* anim = nullptr;
  engine::AudioSource* audi = nullptr;
  bool broken = false;
};

}  // namespace game
