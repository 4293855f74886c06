#include "game/pickups/reward_chest.h"

#include "engine/content/type_info.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"

namespace game {

void RewardChest::Describe(engine::TypeBuilder<RewardChest>&) {}

void RewardChest::OnEnable() {
  if (paid_) return;
  GameMaster::totalCoins = SaturatingAdd(GameMaster::totalCoins, kReward);
  savePoints::CoinRewardShown(GameMaster::totalCoins);
}

// Switching the object on calls OnEnable at once; a popup already up stays as it is.
void RewardChest::ShowPaid() {
  paid_ = true;
  gameObject().SetActive(true);
  paid_ = false;
}

}  // namespace game
