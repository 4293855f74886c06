// The HUD on the real first stage of "Mountain", played by the recorded run to the first star: the hearts the
// hero brought, the counters following what he picked up on the way, and the first star slot lit. The same run
// makes the headless screenshot of the HUD (the command is at the top of the replay file).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/animator_system.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/stage_launch.h"
#include "tests/game/stage_fixture.h"

namespace {

using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

class HudStageTest : public game_test::StageFixture {};

TEST_F(HudStageTest, RunToTheFirstStarShowsItOnTheHud) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-first-star.replay");
  StartStage("Mountain", 1);
  while (!input->replayDone() && rt.time.frameCount < 2000) rt.Frame(1.0f / 60);
  ASSERT_TRUE(input->replayDone());

  HUDScript* hud = engine::FindObject("HUDandMenus")->GetComponent<HUDScript>();
  WF_Controlls* hero = engine::FindObject("Wendlefox")->GetComponent<WF_Controlls>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hero, nullptr);

  EXPECT_EQ(hud->starGet, 1) << "the run ends on the first star; re-record it when the stage or the hero changes";
  EXPECT_TRUE(hud->uistar1->IsInState("full"));
  EXPECT_TRUE(hud->uistar2->IsInState("empty"));
  EXPECT_TRUE(hud->uistar3->IsInState("empty"));

  EXPECT_EQ(hero->health, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(hud->Heart(k)->IsInState("full")) << "heart " << k;
  EXPECT_FALSE(hud->heart4obj->activeSelf()) << "three hearts at most on a fresh install";

  EXPECT_GT(GameMaster::totalCoins, 0) << "coins lie on the way";
  EXPECT_EQ(hud->coinText->text, std::to_string(GameMaster::totalCoins));
  EXPECT_EQ(hud->ammoText->text, std::to_string(WF_Controlls::ammoCount) + " / " + std::to_string(GameMaster::maxAmmo));
  EXPECT_EQ(rt.store().GetInt("revc"), 1);
  EXPECT_EQ(rt.store().GetInt("cScene"), 1);
}

// A gamepad punches with X and shoots with Y, through the HUD's controls, as a sign's bubble shows a pad player.
TEST_F(HudStageTest, TheGamepadPunchesAndShoots) {
  StartStage("Mountain", 1);
  Frames(30);
  WF_Controlls* hero = Hero();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->canPunch);
  input->Press("pad:x");
  Frames(1);
  input->Release("pad:x");
  Frames(1);
  EXPECT_FALSE(hero->canPunch) << "X punches";
  Frames(60);
  WF_Controlls::ammoCount = 5;
  input->Press("pad:y");
  Frames(1);
  input->Release("pad:y");
  Frames(1);
  EXPECT_EQ(WF_Controlls::ammoCount, 4) << "Y shoots a stone";
}

}  // namespace
