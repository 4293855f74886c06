#pragma once
// A fire dispenser: from the moment it is created, every `delay` seconds (the first after one `delay`), it spawns
// a copy of `firePrefab` at `spawnPos`, for the whole stage, whether or not the hero is near.
// Content: {"type": "FireDispenser", "spawnPos": "Mouth", "firePrefab": "FireBallRight", "delay": 2}
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class FireDispenser : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireDispenser>& t);

  engine::ObjectRef spawnPos;   // where the copies appear
  engine::PrefabRef firePrefab;  // what is spawned
  float delay = 2;               // seconds: the period and the first wait

  void Awake() override;
  // Called by name on the repeating schedule set up at creation.
  void Fire();
};

}  // namespace game
