/*
 * The hero's entry sets a flag that the spikes poll for themselves; nothing here clears it, and it
 * is set even when no box is found.
 */
#include "game/hazards/spike_trigger.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/state/tags.h"

namespace game {

void SpikeTrigger::Describe(engine::TypeBuilder<SpikeTrigger>&) {}

void SpikeTrigger::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  triggered = true;
}

}  // namespace game
