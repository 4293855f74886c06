/*
 * Handles the hero's touch of a coin: the collider goes off, the pickup animation is triggered and
 * the coin is counted once. DisableCoin follows by a delayed call, so the object stays active
 * while the animation plays.
 */
#include "game/pickups/coin_collect.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "game/hud/hud_script.h"
#include "game/state/anim_params.h"
#include "game/state/counters.h"
#include "game/state/delayed_calls.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

// Registered under the same name that OnTriggerEnter passes to Invoke; the two must match for the
// delayed call to reach the method.
void CoinCollect::Describe(engine::TypeBuilder<CoinCollect>& t) { t.Method(calls::kDisableCoin.c_str(), &CoinCollect::DisableCoin); }

void CoinCollect::Awake() {
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  anim = gameObject().GetComponent<engine::Animator>();
}

void CoinCollect::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (boxi) boxi->SetEnabled(false);
  if (anim) anim->SetTrigger(anims::coin::kPickup);
  engine::Invoke(*this, calls::kDisableCoin, 1.4f);
  // A second collider of the hero may report the same touch in the same step: it counts once.
  if (canCount) {
    // Nothing here sets this back, so the coin stays counted even if its object is switched on
    // again.
    canCount = false;
    HUDScript::CoinCollect = true;
    HUDScript::coinsPickedUp = SaturatingAdd(HUDScript::coinsPickedUp, 1);
    GameMaster::totalCoins = SaturatingAdd(GameMaster::totalCoins, 1);
  }
}

void CoinCollect::DisableCoin() { gameObject().SetActive(false); }

}  // namespace game
