#include "game/hud/pause_keys.h"

#include "engine/content/type_info.h"
#include "engine/input/input.h"
#include "game/hud/hud_script.h"
#include "game/services/ad_master.h"

namespace game {

void PauseKeys::Describe(engine::TypeBuilder<PauseKeys>& t) {
  t.Field("hud", &PauseKeys::hud).Field("bindings", &PauseKeys::bindings);
}

// One toggle a frame, however many of the keys went down together. Over the coin popup of a rewarded video the
// back key closes the popup, and no key pauses the stage under it.
void PauseKeys::Update() {
  HUDScript* target = hud.Get();
  if (!target) return;
  const engine::Input& input = engine::GameInput();
  if (target->addi && target->addi->CoinRewardShown()) {
    if (input.GetButtonDown("Escape")) target->addi->CloseReward();
    return;
  }
  for (const std::string& key : bindings)
    if (input.GetKeyDown(key)) {
      target->Continue();
      return;
    }
}

}  // namespace game
