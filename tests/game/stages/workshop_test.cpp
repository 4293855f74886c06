// The Workshop, the designers' scene of mechanisms: it starts playable straight from the command line, and its
// mechanisms work on the real stage.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/pickups/chest_script.h"
#include "game/state/game_master.h"
#include "tests/frame_limit.h"
#include "tests/game/stage_fixture.h"

namespace {

class WorkshopTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    rt.scenes.LoadSceneNow("Workshop");
    Frames(3);
  }
};

TEST_F(WorkshopTest, StartsWithTheHeroOnHisFeetWithTheStoredHearts) {
  game::WF_Controlls* hero = Hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->health, 3) << "the stage comes on after the game master has read the hearts";
  Frames(120);
  EXPECT_EQ(hero->health, 3);
  EXPECT_FALSE(Hud()->gameOverScreen->activeSelf()) << "no game over";
}

TEST_F(WorkshopTest, ItsPlatformCarriesTheHeroAcrossThePit) {
  engine::GameObject* platform = engine::FindObject("MovingPlatform");
  ASSERT_NE(platform, nullptr);
  const engine::Vec3 start = platform->transform().position();
  game::WF_Controlls* hero = Hero();
  hero->transform().SetPosition(engine::Vec2{start.x, start.y + 0.6f});
  Frames(60 * 4);
  EXPECT_GT(platform->transform().position().x, start.x + 8) << "it went over the pit";
  EXPECT_NEAR(hero->transform().position().x, platform->transform().position().x, 0.1f) << "with the hero on it";
}

TEST_F(WorkshopTest, AWalkRidesThePlatformAndTheLiftUpToTheChestAndGathersItsCoins) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Workshop-ride-and-chest.replay");
  game::WF_Controlls* hero = Hero();
  engine::GameObject* chest = engine::FindObject("Chest");
  ASSERT_NE(chest, nullptr);
  const float ledgeTop = chest->transform().position().y;
  bool wentUp = false;
  for (int f = 0; rt.time.time < 16; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(16)) << test_support::StoodStill(16);
    Frames(1);
    wentUp |= hero->transform().position().y > ledgeTop - 0.1f;
  }
  EXPECT_TRUE(wentUp) << "the lift took him up to the ledge";
  EXPECT_TRUE(chest->GetComponent<game::ChestScript>()->opened);
  EXPECT_GE(game::GameMaster::totalCoins, 2) << "he gathered coins from the chest";
  EXPECT_EQ(hero->health, 3);
}

}  // namespace
