#pragma once
// The pause screen's switch for forgiving jumps (a press just before landing is taken on landing, one just past
// a ledge still jumps from the ground). Pressing it flips the stored "JumpAssist" (0 on, 1 off), tells the hero at
// once and writes the new state on its label.
// Content: {"type": "JumpAssistToggle", "label": "<path>/Label"} with a UIButton on it whose method is "Toggle".
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIText;
}  // namespace engine

namespace game {

class JumpAssistToggle : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<JumpAssistToggle>& t);

  engine::Ref<engine::UIText> label;

  void Toggle();
  void OnEnable() override;

 private:
  void ShowState(bool on) const;
};

}  // namespace game
