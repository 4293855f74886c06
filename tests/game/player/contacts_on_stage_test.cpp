// The hero's contacts on the real first stage of "Mountain", with the HUD watching: the recorded run to the first
// star picks up coins and the star, then an enemy placed beside the hero hurts him and the fall zone under the
// first gap takes his last hearts, and the HUD shows no heart left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/animator_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/stage_launch.h"
#include "tests/frame_limit.h"
#include "tests/game/stage_fixture.h"

namespace {

using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

using game_test::kFrame;

class ContactsOnStageTest : public game_test::StageFixture {
 protected:
  void Seconds(float s) {
    const float until = rt.time.time + s;
    for (int f = 0; rt.time.time < until; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(s)) << test_support::StoodStill(s);
      rt.Frame(kFrame);
    }
  }
  int FullHearts(const HUDScript& hud) const {
    int full = 0;
    for (int k = 1; k <= 3; ++k) full += hud.Heart(k)->IsInState("full") ? 1 : 0;
    return full;
  }
};

TEST_F(ContactsOnStageTest, CoinsAndAStarThenAHitThenTheFallZoneLeaveTheHudWithNoHeart) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-first-star.replay");
  StartStage("Mountain", 1);
  while (!input->replayDone() && rt.time.frameCount < 2000) rt.Frame(kFrame);
  ASSERT_TRUE(input->replayDone());
  HUDScript& hud = *engine::FindObject("HUDandMenus")->GetComponent<HUDScript>();
  WF_Controlls& hero = *engine::FindObject("Wendlefox")->GetComponent<WF_Controlls>();
  ASSERT_GT(GameMaster::totalCoins, 0);
  ASSERT_EQ(hud.starGet, 1);
  ASSERT_EQ(FullHearts(hud), 3);

  // An enemy's body beside the hero, who stands on the ledge where the run left him.
  engine::GameObject& enemy = engine::CreateObject("Enemy");
  enemy.SetTag("Enemy");
  enemy.SetLayer(rt.layers.NameToLayer("Enemy"));
  enemy.transform().SetPosition(hero.transform().position() + engine::Vec3{0.3f, 0.6f, 0});
  auto& body = enemy.AddComponent<engine::BoxCollider>();
  body.SetTrigger(true);
  body.SetSize({0.8f, 0.8f});
  Seconds(0.1f);
  EXPECT_EQ(hero.health, 2);
  EXPECT_FALSE(WF_Controlls::canGetHit);
  EXPECT_EQ(FullHearts(hud), 2);

  // Still standing in it, he is hurt no more; once recovered he is put over the first gap that costs a life.
  Seconds(1.6f);
  EXPECT_EQ(hero.health, 2);
  ASSERT_TRUE(WF_Controlls::canGetHit);
  engine::Destroy(&enemy);
  hero.transform().SetPosition(engine::Vec3{119.5f, 7, 0});
  Seconds(1.5f);  // a fall of about 9 units
  EXPECT_EQ(hero.health, 0);
  Seconds(1);
  EXPECT_EQ(FullHearts(hud), 0);
  EXPECT_TRUE(hero.dead) << "the HUD has noticed that no heart is left";
}

}  // namespace
