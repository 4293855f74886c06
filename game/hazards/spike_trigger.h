#pragma once
// The zone that releases a row of icicles: the first time the hero enters it, it switches its own box off and
// stays triggered for the rest of the stage; every IceSpike that refers to it drops.
//
//   Content: a trigger BoxCollider on the same object (its "size" and "offset" shape the zone).
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SpikeTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SpikeTrigger>& t);

  bool triggered = false;

  void OnTriggerEnter(const engine::Collision& other) override;
};

}  // namespace game
