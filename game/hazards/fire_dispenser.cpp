/*
 * Spawns a prefab on a repeating timer. Awake schedules Fire by the name calls::kFire, the one
 * Describe registers it under, so the two must stay matched. A delay of 2 spawns at 2, 4 and 6 s;
 * a missing prefab or spawn point skips that spawn.
 */
#include "game/hazards/fire_dispenser.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "game/state/delayed_calls.h"

namespace game {

void FireDispenser::Describe(engine::TypeBuilder<FireDispenser>& t) {
  t.Field("spawnPos", &FireDispenser::spawnPos)
      .Field("firePrefab", &FireDispenser::firePrefab)
      .Field("delay", &FireDispenser::delay)
      .Method(calls::kFire.c_str(), &FireDispenser::Fire);
}

void FireDispenser::Awake() { engine::InvokeRepeating(*this, calls::kFire, delay, delay); }

void FireDispenser::Fire() {
  const engine::GameObject* at = spawnPos.Get();
  if (firePrefab && at) engine::Instantiate(firePrefab, at->transform().position());
}

}  // namespace game
