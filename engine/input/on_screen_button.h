#pragma once
// An on-screen control (arrows, jump, punch): held while a finger or the mouse is on it, or while one of its
// bound keys, gamepad buttons or stick directions is held, so a desktop player plays exactly like a phone
// player. Becoming held calls its press method, letting go its release method. Each finger counts on its own,
// so holding left and jump at once works; a finger sliding from one control to another moves the hold with it.
// A replay can also press it by its object's name. Hiding the control (switching its object off) lets go.
// Content, on a UI element (RectTransform and usually a UIImage) under a canvas:
//   {"type": "OnScreenButton", "target": "Wendlefox",
//    "press": "MoveHori", "pressArgument": "1", "release": "MoveHori", "releaseArgument": "0",
//    "bindings": ["Right", "D", "pad:dpright", "pad:leftx+"]}
// optional "normalColor" and "pressedColor" tint the images on its object. Method wiring as for UIButton
// (engine/ui/method_call.h); a wrong method, argument or gamepad name is a content error at load.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Input;

class OnScreenButton : public Behaviour {
 public:
  static void Describe(TypeBuilder<OnScreenButton>& t);

  ObjectRef target;
  std::string press, pressArgument;
  std::string release, releaseArgument;
  std::vector<std::string> bindings;
  Color normalColor = Color::White();
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};

  bool held() const { return held_; }
  Color Tint() const { return held_ ? pressedColor : normalColor; }

  void OnFieldsLoaded() override;
  void OnDisable() override;

  // The UI system's side: pointers on the control, and the bound controls read once a frame.
  void PointerEnter(int pointer);
  void PointerLeave(int pointer);
  void ReadBindings(const Input& input);

 private:
  void Refresh();

  std::set<int> pointers_;
  bool keysHeld_ = false;
  bool held_ = false;
};

}  // namespace engine
