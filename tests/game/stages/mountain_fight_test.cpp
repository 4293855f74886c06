// The fights of the committed three-star run on the real first Mountain stage: one stone breaks the wood box by the
// exit and goes on to strike the beetle coming the other way, a second stone the bee behind the box, beetles and
// bees fall to stomps all along, the box's coin is collected on the way, and the stage is cleared unhurt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/store/memory_store.h"
#include "game/enemies/enemy_ai.h"
#include "game/hazards/wood_box.h"
#include "game/hud/hud_script.h"
#include "game/pickups/coin_collect.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"
#include "tests/game/stage_fixture.h"

namespace {

using game::GameMaster;

class MountainFightTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    rt.SetStore(std::make_unique<engine::MemoryStore>());
  }
};

TEST_F(MountainFightTest, OneStoneOpensTheBoxAndStrikesABeetleAnotherTheBeeAndStompsTheRest) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-three-stars.replay");
  StartStage("Mountain", 1);

  game::WoodBox* box = nullptr;
  rt.objects.ForEach([&](engine::GameObject& go) {
    if (auto* b = go.GetComponent<game::WoodBox>()) box = b;
  });
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->contents.size(), 1u);
  engine::GameObject* coin = box->contents[0].Get();
  ASSERT_FALSE(coin->activeSelf()) << "hidden in the box";

  // How each enemy died: by what its kill box showed when it fired.
  std::map<std::string, int> deaths;  // "Walker stone", "Walker stomp", "Bee stone", ...
  std::map<engine::GameObject*, bool> counted;
  int coinsBeforeBox = -1;
  int stonesWhenBoxBroke = -1, stonesWhenBeetleStruck = -1;
  while (!input->replayDone() && rt.time.frameCount < 60 * 60) {
    rt.Frame(game_test::kFrame);
    const bool boxWhole = box->gameObject().GetComponent<engine::BoxCollider>()->enabled();
    if (boxWhole) coinsBeforeBox = GameMaster::totalCoins;
    if (!boxWhole && stonesWhenBoxBroke < 0) stonesWhenBoxBroke = game::WF_Controlls::ammoCount;
    rt.objects.ForEach([&](engine::GameObject& go) {
      auto* enemy = go.GetComponent<game::EnemyAI>();
      if (!enemy || counted[&go] || enemy->killer->activeSelf()) return;
      counted[&go] = true;
      const engine::Transform* stone = go.transform().Find("StoneHit");
      const engine::Transform* blow = go.transform().Find("PunchHit");
      const bool byStone = stone && stone->gameObject().activeSelf();
      const bool byBlow = blow && blow->gameObject().activeSelf();
      const bool hero_above = Hero()->transform().position().y > go.transform().position().y + 0.5f;
      deaths[go.name() + (byStone ? " stone" : byBlow ? (hero_above ? " stomp" : " punch") : " ?")] += 1;
      if (byStone && go.name() == "Walker") stonesWhenBeetleStruck = game::WF_Controlls::ammoCount;
    });
  }
  ASSERT_TRUE(input->replayDone());
  EXPECT_EQ(deaths["Walker stone"], 1);
  EXPECT_EQ(deaths["Bee stone"], 1);
  EXPECT_GE(deaths["Walker stomp"], 5) << "every other beetle on the way is stomped";
  EXPECT_EQ(deaths["Walker ?"] + deaths["Bee ?"], 0);

  EXPECT_FALSE(box->gameObject().GetComponent<engine::BoxCollider>()->enabled()) << "broken by the stone";
  ASSERT_GE(stonesWhenBoxBroke, 0);
  EXPECT_EQ(stonesWhenBeetleStruck, stonesWhenBoxBroke) << "the stone that broke the box struck the beetle";
  EXPECT_FALSE(coin && coin->activeSelf()) << "its coin picked up and gone";
  EXPECT_GE(GameMaster::totalCoins, coinsBeforeBox + 1) << "the box's coin counted";
  EXPECT_EQ(Hero()->health, 3) << "unhurt";
  EXPECT_EQ(Hud()->starGet, 3);
  EXPECT_TRUE(Hud()->stageClearScreen->activeSelf());
}

}  // namespace
