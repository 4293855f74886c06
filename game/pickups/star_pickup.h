#pragma once
// The star counted for the stage result: each time its object becomes active it tells the HUD, which counts and
// shows one more star. (What switches it on when the hero takes a star is StarTouch.)
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class HUDScript;

class StarPickup : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StarPickup>& t);

  void OnEnable() override;

 private:
  HUDScript* hudi = nullptr;  // on "HUDandMenus"
};

}  // namespace game
