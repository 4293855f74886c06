#pragma once
// Turns its object steadily about its own centre: blades, wheels, turning platforms. `speed` is in degrees per
// second (0 stands still, a negative speed turns the other way); `left` turns counter-clockwise, else clockwise.
//
//   Content fields: "speed", "left".
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class RotateScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<RotateScript>& t);

  float speed = 0;
  bool left = false;

  void FixedUpdate() override;
};

}  // namespace game
