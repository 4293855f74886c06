// From a stage back to the main menu and into another stage: the "Menu" buttons lead to the stage chooser, and its
// buttons start the chosen stage of the Mountain world.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/hud/stage_loader.h"
#include "game/menu/stage_chooser.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/stage_launch.h"

namespace {

void ResetShared() {
  game::GameMaster::ResetStatics();
  game::HUDScript::ResetStatics();
  game::WF_Controlls::ResetStatics();
  game::CameraFollow::ResetStatics();
}

TEST(StageChooserTest, MenuLeadsToTheChooserAndItStartsTheChosenStage) {
  game::RegisterAll();
  ResetShared();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  rt.LoadProject();
  rt.AddSystem(std::make_unique<engine::UISystem>());
  rt.AddSystem(std::make_unique<engine::PhysicsWorld>()).SetGravity(game::WF_Controlls::kStageGravity);
  rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
  rt.scenes.LoadSceneNow("Splash");
  ASSERT_TRUE(game::LaunchStage("Mountain", 1));
  rt.Frame(0);
  ASSERT_TRUE(game::StageIsRunning());

  engine::FindObject("GameMaster")->GetComponent<game::GameMaster>()->ToMainMenu();
  for (int i = 0; i < 180 && rt.scenes.activeName() != "MainMenu"; ++i) rt.Frame(1.0f / 60);
  ASSERT_EQ(rt.scenes.activeName(), "MainMenu");

  engine::FindObject("Menu")->GetComponent<game::StageChooser>()->PlayMountain(2);
  rt.Frame(1.0f / 60);
  ASSERT_EQ(rt.scenes.activeName(), "MountainWorld");
  EXPECT_EQ(game::GameMaster::stageID, 2);
  EXPECT_TRUE(game::StageIsRunning());
  ResetShared();
}

}  // namespace
