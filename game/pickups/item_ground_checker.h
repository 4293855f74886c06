#pragma once
// Switches its own object off when it touches ground: a thrown chest lid is gone where it lands.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ItemGroundChecker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ItemGroundChecker>& t);

  void OnTriggerEnter(const engine::Collision& other) override;
};

}  // namespace game
