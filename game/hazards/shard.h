#pragma once
// One piece of shattered ice: when it first comes to life it is flung sideways and up with a random spin.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Shard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Shard>& t);

  // Start rather than Awake: the rigid body is in the physics by then.
  void Start() override;
};

}  // namespace game
