/*
 * Destroys the other object as a collision begins, with no tag test; its own object is left alone.
 */
#include "game/hazards/destroy_everything.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"

namespace game {

void DestroyEverything::Describe(engine::TypeBuilder<DestroyEverything>&) {}

void DestroyEverything::OnCollisionEnter(const engine::Collision& other) { engine::Destroy(other.gameObject); }

}  // namespace game
