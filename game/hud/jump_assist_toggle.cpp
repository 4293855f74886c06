/*
 * Keeps the label, the stored switch and the hero's forgivingJumps in step. OnEnable only reads
 * the store and shows it; Toggle stores the flipped value, then updates the hero if one is found,
 * then the label.
 */
#include "game/hud/jump_assist_toggle.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/player/wf_controlls.h"
#include "game/state/object_names.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

void JumpAssistToggle::Describe(engine::TypeBuilder<JumpAssistToggle>& t) {
  t.Field("label", &JumpAssistToggle::label).Method("Toggle", &JumpAssistToggle::Toggle);
}

void JumpAssistToggle::OnEnable() { ShowState(engine::GameStore().GetInt(keys::kJumpAssist) == 0); }

void JumpAssistToggle::Toggle() {
  // The old stored value gives the new state: a stored 1 makes this true and 0 is written, a
  // stored 0 the reverse.
  const bool on = engine::GameStore().GetInt(keys::kJumpAssist) != 0;  // it was off: now on
  savePoints::JumpAssistSwitched(on ? 0 : 1);
  if (engine::GameObject* go = engine::FindObject(objects::kWendlefox))
    if (auto* hero = go->GetComponent<WF_Controlls>()) hero->forgivingJumps = on;
  ShowState(on);
}

void JumpAssistToggle::ShowState(bool on) const {
  if (engine::UIText* text = label.Get()) text->SetText(on ? "Forgiving jumps: on" : "Forgiving jumps: off");
}

}  // namespace game
