/*
 * Draws or hides the on-screen buttons to suit the input device used last, with `shown`
 * remembering the state so that the children are walked only on a change.
 */
#include "game/hud/touch_controls_visibility.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_button.h"
#include "engine/ui/ui_graphic.h"

namespace game {

void TouchControlsVisibility::Describe(engine::TypeBuilder<TouchControlsVisibility>&) {}

void TouchControlsVisibility::Start() {
  const engine::Input& input = engine::GameInput();
  // Before any input, a touch screen decides; calling Show either way brings `shown` and the
  // graphics into step.
  Show(input.lastDevice() == engine::Input::Device::Pointer ||
       (input.lastDevice() == engine::Input::Device::None && input.hasTouchScreen()));
}

void TouchControlsVisibility::Update() {
  switch (engine::GameInput().lastDevice()) {
    case engine::Input::Device::Pointer:
      if (!shown) Show(true);
      break;
    case engine::Input::Device::Keyboard:
    case engine::Input::Device::Gamepad:
      if (shown) Show(false);
      break;
    // No device used yet: the choice made in Start stands.
    case engine::Input::Device::None:
      break;
  }
}

void TouchControlsVisibility::Show(bool show) {
  shown = show;
  for (engine::ObjectId id : transform().children()) {
    engine::GameObject* child = gameObject().registry().Get(id);
    // Only direct children that carry a button are touched, and they stay active because just
    // their graphics are switched.
    if (!child || !child->GetComponent<engine::OnScreenButton>()) continue;
    for (const auto& c : child->components())
      if (auto* g = dynamic_cast<engine::UIGraphic*>(c.get())) g->SetEnabled(show);
  }
}

}  // namespace game
