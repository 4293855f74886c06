#pragma once
// Makes a copy of a template at its own position whenever `Spawn` is called (a button, a delayed call). A small
// tool for sandboxes and designers' test scenes.
// Content: {"type": "Spawner", "prefab": "Crate", "spread": 2}
#include "engine/content/type_info.h"
#include "engine/core/refs.h"

namespace engine {

class Spawner : public Behaviour {
 public:
  PrefabRef prefab;
  float spread = 0;  // copies land up to this far left or right of the spawner

  void Spawn();

  static void Describe(TypeBuilder<Spawner>& t) {
    t.Field("prefab", &Spawner::prefab).Field("spread", &Spawner::spread).Method("Spawn", &Spawner::Spawn);
  }
};

}  // namespace engine
