#pragma once
// The hero's corpse, spawned where he loses his last heart: once, when it is created, it flings its own rigid body
// upward, to a random side, spinning. After that it does nothing; the template decides how long it stays.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class PokkoCorpse : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PokkoCorpse>& t);

  static constexpr float kUpForce = 500;
  static constexpr int kSideForceMin = -300;  // the side force is a whole number in [min, max)
  static constexpr int kSideForceMax = 300;
  static constexpr float kTorque = -760;

  void Awake() override;
};

}  // namespace game
