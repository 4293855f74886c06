#pragma once
// Opens the pause screen when the game window loses the keyboard, is minimised or hidden, or the phone sends the
// game to the background, so a player who looks away finds the stage waiting. Only while a stage is being played:
// an open pause screen, a game over or a stage clear stay as they are.
// Content: {"type": "PauseOnFocusLoss"} on the object that carries the HUDScript.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class HUDScript;

class PauseOnFocusLoss : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PauseOnFocusLoss>& t);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<HUDScript> hud;
};

}  // namespace game
