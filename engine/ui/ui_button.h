#pragma once
// A button: a mouse click or a tap (released inside the button it was pressed on), or Enter / Space / gamepad A
// while it is selected with the arrows or d-pad, calls a method wired in content and the listeners added in code.
// While not `interactable` it ignores all of that and looks disabled. It tints the UIImage and UIText on its own
// object: normal, pressed (held under the pointer), selected (keyboard/gamepad selection) or disabled.
// Content:
//   {"type": "UIButton", "target": "HUDandMenus", "method": "Continue"}
//   {"type": "UIButton", "target": "GameMaster", "method": "SetWorld", "argument": "Mountain"}
//   optional: "interactable": true, "normalColor", "pressedColor", "selectedColor", "disabledColor"
// `target` is an object path (relative to the template root inside a template); the method must be one that a
// component of the target lists in its Describe, or "SetActive" (see method_call.h). A wrong method or argument
// is a content error when the scene is loaded.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

template <typename T>
class TypeBuilder;

class UIButton : public Behaviour {
 public:
  static void Describe(TypeBuilder<UIButton>& t);

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  Color selectedColor{1, 0.88f, 0.45f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  ObjectRef target;
  std::string method;
  std::string argument;

  // Calls the wired method and the listeners, when interactable.
  void Click();
  void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
  // Called at every click of any interactable button, before its method (the game's click sound); empty for none.
  static inline std::function<void()> onAnyClick;
  void SetInteractable(bool on) { interactable = on; }

  void OnFieldsLoaded() override;

  // The tint of the button's look now.
  Color Tint() const;
  // The UI system's side: held under a pointer, selected by keys.
  bool pressedLook = false;
  bool selectedLook = false;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
