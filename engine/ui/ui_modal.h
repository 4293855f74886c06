#pragma once
// A screen or dialog that keeps the keyboard and gamepad to itself while it is shown: the arrows and Enter reach
// only the buttons inside the topmost shown UIModal (the last one drawn), and a selection outside it is dropped.
// When a UIModal becomes the topmost one, its `firstSelected` button is selected, so Enter works at once.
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
