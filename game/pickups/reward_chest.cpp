/*
 * Raises the shared coin total by the fixed reward on each activation, then reports the new sum,
 * so the order matters.
 */
#include "game/pickups/reward_chest.h"

#include "engine/content/type_info.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"

namespace game {

void RewardChest::Describe(engine::TypeBuilder<RewardChest>&) {}

void RewardChest::OnEnable() {
  GameMaster::totalCoins = SaturatingAdd(GameMaster::totalCoins, kReward);
  savePoints::CoinRewardShown(GameMaster::totalCoins);
}

}  // namespace game
