#pragma once
// The hero's punch hit object (tag "PlayHit"). It lives in the world, not on the hero: each time the punch switches
// it on, it jumps to the hero's position and takes his facing from the sign of his x scale, so its collider, set
// ahead of the hero in the content, is in front of him whichever way he looks.
// Content: {"type": "PunchScript", "playerPos": "."} on a child of the hero's template; it leaves the hero when
//          it first wakes.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class PunchScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PunchScript>& t);

  engine::ObjectRef playerPos;  // the hero

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
