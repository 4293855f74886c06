/*
 * Schedules its own object's removal once, on waking, so changing delay afterwards does not move
 * it.
 */
#include "game/hazards/delay_kill.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"

namespace game {

void DelayKill::Describe(engine::TypeBuilder<DelayKill>& t) { t.Field("delay", &DelayKill::delay); }

void DelayKill::Awake() { engine::Destroy(&gameObject(), delay); }

}  // namespace game
