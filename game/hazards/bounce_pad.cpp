/*
 * Caches the animator on waking and fires the bounce animation when the player's trigger contact
 * begins; staying on the pad does not fire it again, and without an animator nothing plays.
 */
#include "game/hazards/bounce_pad.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/state/anim_params.h"
#include "game/state/tags.h"

namespace game {

void BouncePad::Describe(engine::TypeBuilder<BouncePad>& t) { t.Field("power", &BouncePad::power); }

void BouncePad::Awake() { anim = gameObject().GetComponent<engine::Animator>(); }

void BouncePad::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (anim) anim->SetTrigger(anims::bouncePad::kBounce);
}

}  // namespace game
