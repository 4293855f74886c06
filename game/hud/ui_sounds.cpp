#include "game/hud/ui_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/ui/ui_button.h"
#include "game/hud/hud_script.h"
#include "game/state/game_master.h"

namespace game {

namespace {
void PlayIfSoundsOn(const engine::Ref<engine::AudioSource>& source) {
  if (GameMaster::isSoundOn != 0) return;
  if (engine::AudioSource* s = source.Get()) s->Play();
}
}  // namespace

void UiSounds::Describe(engine::TypeBuilder<UiSounds>& t) {
  t.Field("clickS", &UiSounds::clickS).Field("pauseS", &UiSounds::pauseS);
}

// The click is looked up at each press; switching this off (also on its way out) lets go of the hook.
void UiSounds::OnEnable() {
  engine::UIButton::onAnyClick = [this] { PlayIfSoundsOn(clickS); };
}

void UiSounds::OnDisable() { engine::UIButton::onAnyClick = nullptr; }

void UiSounds::Update() {
  if (HUDScript::paused && !wasPaused) PlayIfSoundsOn(pauseS);
  wasPaused = HUDScript::paused;
}

}  // namespace game
