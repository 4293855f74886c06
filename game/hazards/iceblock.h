#pragma once
// A block of ice the hero pushes along: while he stands beside it, within `rayDistance` of its left or right side,
// and faces it, it slides away from him (`speedL` when pushed from the left, `speedR` from the right), also when he
// stands still. It moves by its position, and never into something solid in its way.
//
//   Content fields: "speedL" (units per second, positive), "speedR" (negative), "rayDistance" (units),
//   "colLeft", "colRight" (objects just outside its left and right sides, where the rays start).
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
struct RaycastHit;
}  // namespace engine

namespace game {

class Iceblock : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Iceblock>& t);

  float speedL = 0;
  float speedR = 0;
  float rayDistance = 0;
  engine::ObjectRef colLeft;
  engine::ObjectRef colRight;

  void Update() override;
};

}  // namespace game
