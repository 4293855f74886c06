// Treasure chests, the coins they throw, and the coin reward paid when its object is switched on.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/store/store.h"
#include "game/pickups/reward_chest.h"
#include "game/state/game_master.h"
#include "game/state/store_keys.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using game::GameMaster;

class ChestTest : public game::testing::ContactsStage {};

TEST_F(ChestTest, ARewardPaysAHundredCoinsAndStoresThemAtEachShowingOnly) {
  GameMaster::totalCoins = 250;
  engine::GameObject& popup = engine::CreateObject("coinreward");
  popup.SetActive(false);
  popup.AddComponent<game::RewardChest>();
  EXPECT_EQ(GameMaster::totalCoins, 250) << "nothing is paid before the popup shows";

  popup.SetActive(true);
  EXPECT_EQ(GameMaster::totalCoins, 350);
  EXPECT_EQ(engine::GameStore().GetInt(game::keys::kTotalCoins), 350) << "stored at once";

  popup.SetActive(true);  // shown again while still shown
  Frames(2);
  EXPECT_EQ(GameMaster::totalCoins, 350);

  popup.SetActive(false);
  popup.SetActive(true);
  EXPECT_EQ(GameMaster::totalCoins, 450);
  EXPECT_EQ(engine::GameStore().GetInt(game::keys::kTotalCoins), 450);
}

}  // namespace
