#pragma once
// A screen or dialog that keeps the keyboard and gamepad to itself while it is shown: the arrows and Enter reach
// only the buttons inside the topmost shown UIModal (the last one drawn), and a selection outside it is dropped.
// One of its buttons is always chosen, so Enter works at once: when it comes up, its `firstSelected` (or its first
// button); when it comes back on top after a dialog over it has closed, the button it had; when the chosen button
// is hidden, the next best (ui_system.h).
// Pointers are not limited: an image covering the screen behind a dialog is what stops taps reaching below.
// Content: {"type": "UIModal", "firstSelected": "Dialog/Yes"}
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {

template <typename T>
class TypeBuilder;

class UIModal : public Component {
 public:
  static void Describe(TypeBuilder<UIModal>& t);

  ObjectRef firstSelected;  // a button inside; may be empty
};

}  // namespace engine
