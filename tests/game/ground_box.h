#pragma once
// Ground for tests that put the hero on something other than a stage: a solid box on the "Ground" layer, tagged
// "Ground", filling the rectangle from corner `lo` to corner `hi`.
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"

namespace game_test {

inline engine::GameObject& GroundBox(engine::Runtime& rt, engine::Vec2 lo, engine::Vec2 hi) {
  engine::GameObject& go = engine::CreateObject("Tiles");
  go.SetLayer(rt.layers.NameToLayer("Ground"));
  go.SetTag("Ground");
  go.transform().SetPosition((lo + hi) * 0.5f);
  go.AddComponent<engine::BoxCollider>().SetSize(hi - lo);
  return go;
}

}  // namespace game_test
