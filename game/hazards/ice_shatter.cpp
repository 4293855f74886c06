/*
 * Switches on its shards in list order on waking, skipping missing ones, then schedules the whole
 * object's removal after kLifetime.
 */
#include "game/hazards/ice_shatter.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"

namespace game {

void IceShatter::Describe(engine::TypeBuilder<IceShatter>& t) { t.Field("shards", &IceShatter::shards); }

void IceShatter::Awake() {
  for (const engine::ObjectRef& shard : shards)
    if (engine::GameObject* s = shard.Get()) s->SetActive(true);
  engine::Destroy(&gameObject(), kLifetime);
}

}  // namespace game
