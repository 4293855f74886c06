#pragma once
// Removes whatever collides with it, whatever it is (the content decides what can reach it).
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class DestroyEverything : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DestroyEverything>& t);

  void OnCollisionEnter(const engine::Collision& other) override;
};

}  // namespace game
