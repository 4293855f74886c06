// Mountain 2's chest on the real stage: the chest in the forest's clearing pays out its coins to the hero who runs
// through it.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/pickups/chest_script.h"
#include "game/state/game_master.h"
#include "tests/game/stage_fixture.h"

namespace {

class Mountain2MechanismsTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    StartStage("Mountain", 2);
    Frames(60);
  }
};

TEST_F(Mountain2MechanismsTest, TheChestInTheClearingPaysItsFiveCoins) {
  engine::GameObject* chestObject = engine::FindObject("Chest");
  ASSERT_NE(chestObject, nullptr);
  const int before = game::GameMaster::totalCoins;
  game::WF_Controlls* hero = Hero();
  hero->transform().SetPosition(chestObject->transform().position().xy());
  hero->rb2d->SetVelocity({0, 0});
  Frames(60 * 3);  // he stands by it while the coins fall round him
  EXPECT_TRUE(chestObject->GetComponent<game::ChestScript>()->opened);
  // The coins scatter: walk him over the clearing around the chest to pick them up.
  for (float dx = -6; dx <= 6; dx += 0.5f) {
    hero->transform().SetPosition(chestObject->transform().position().xy() + engine::Vec2{dx, 0.1f});
    Frames(4);
  }
  EXPECT_EQ(game::GameMaster::totalCoins, before + 5);
}

}  // namespace
