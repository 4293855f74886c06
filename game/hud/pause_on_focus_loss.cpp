#include "game/hud/pause_on_focus_loss.h"

#include "engine/content/type_info.h"
#include "engine/input/input.h"
#include "game/hud/hud_script.h"

namespace game {

void PauseOnFocusLoss::Describe(engine::TypeBuilder<PauseOnFocusLoss>&) {}

void PauseOnFocusLoss::Awake() { hud = gameObject().GetComponent<HUDScript>(); }

void PauseOnFocusLoss::Update() {
  if (!engine::GameInput().FocusLostThisFrame()) return;
  HUDScript* h = hud.Get();
  // canPause is cleared by a game over and a stage clear, whose screens are already waiting for the player.
  if (h && !HUDScript::paused && h->canPause) h->Pause();
}

}  // namespace game
