#pragma once
// Shows the on-screen controls to a player who touches the screen or uses the mouse, and hides them once keys or
// a gamepad are pressed, so a keyboard player sees the stage and not buttons he does not use. Hidden controls
// still work: their keys keep driving them, and a touch where one sits presses it and brings them all back.
// On a device with a touch screen they start shown, elsewhere hidden.
// Content: {"type": "TouchControlsVisibility"} on the controls' parent; it hides the images of every child that
// carries an OnScreenButton.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class TouchControlsVisibility : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TouchControlsVisibility>& t);

  bool shown = false;  // whether the controls are drawn now

  void Start() override;
  void Update() override;

 private:
  void Show(bool show);
};

}  // namespace game
