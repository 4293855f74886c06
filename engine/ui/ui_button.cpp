/*
 * Checks a button's wiring when its fields load, so a bad method or argument fails then and not at
 * the first click. A click runs onAnyClick, then the wired method, then the listeners.
 */
#include "engine/ui/ui_button.h"

#include "engine/content/type_info.h"
#include "engine/ui/method_call.h"

namespace engine {

void UIButton::Describe(TypeBuilder<UIButton>& t) {
  t.Field("interactable", &UIButton::interactable)
      .Field("normalColor", &UIButton::normalColor)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("selectedColor", &UIButton::selectedColor)
      .Field("disabledColor", &UIButton::disabledColor)
      .Field("target", &UIButton::target)
      .Field("method", &UIButton::method)
      .Field("argument", &UIButton::argument)
      .Method("Click", &UIButton::Click)
      .Method("SetInteractable", &UIButton::SetInteractable);
}

void UIButton::OnFieldsLoaded() { CheckMethodCall(target.Get(), method, argument, "UIButton > method"); }

void UIButton::Click() {
  // Also covers clicks made by name, since Describe lists Click as a method.
  if (!interactable) return;
  if (onAnyClick) onAnyClick();
  CallMethod(target, method, argument);
  // A listener may add listeners; call the ones there were.
  auto now = listeners_;
  for (auto& l : now) l();
}

// Disabled outranks pressed, and pressed outranks selected: a selected button being pressed shows
// pressedColor.
Color UIButton::Tint() const {
  if (!interactable) return disabledColor;
  if (pressedLook) return pressedColor;
  if (selectedLook) return selectedColor;
  return normalColor;
}

}  // namespace engine
