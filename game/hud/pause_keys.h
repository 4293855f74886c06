#pragma once
// The keys that pause and resume a stage (Escape, P and the pad's Start by default). They sit beside the
// on-screen controls rather than among them, because pausing hides those controls and the same key must bring
// the game back. A press goes through the HUD's Continue, so over the game over screen and after the stage's end
// it does nothing; after a retry or a new life it pauses again. Over the coin popup the back key closes it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class HUDScript;

class PauseKeys : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PauseKeys>& t);

  engine::Ref<HUDScript> hud;
  std::vector<std::string> bindings{"Escape", "P", "pad:start"};

  void Update() override;
};

}  // namespace game
