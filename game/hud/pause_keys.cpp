#include "game/hud/pause_keys.h"

#include "engine/content/type_info.h"
#include "engine/input/input.h"
#include "game/hud/hud_script.h"

namespace game {

void PauseKeys::Describe(engine::TypeBuilder<PauseKeys>& t) {
  t.Field("hud", &PauseKeys::hud).Field("bindings", &PauseKeys::bindings);
}

// One toggle a frame, however many of the keys went down together.
void PauseKeys::Update() {
  HUDScript* target = hud.Get();
  if (!target) return;
  const engine::Input& input = engine::GameInput();
  for (const std::string& key : bindings)
    if (input.GetKeyDown(key)) {
      target->Continue();
      return;
    }
}

}  // namespace game
