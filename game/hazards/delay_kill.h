#pragma once
// Removes its own object `delay` seconds of game time after it is created (effects, shards).
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class DelayKill : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DelayKill>& t);

  float delay = 1;  // seconds from creation to removal

  void Awake() override;
};

}  // namespace game
