// From a stage back to the main menu and into another stage: the "Menu" buttons lead to the stage chooser, and its
// buttons start the chosen stage of the Mountain world.
#include "game/menu/stage_chooser.h"
#include "game/state/game_master.h"
#include "tests/game/stage_fixture.h"

namespace {

class StageChooserTest : public game_test::StageFixture {};

TEST_F(StageChooserTest, ALaunchShowsTheTitleCardThenTheMenu) {
  rt.scenes.LoadSceneNow("Splash");
  Frames(120);
  EXPECT_EQ(rt.scenes.activeName(), "Splash") << "the title card stays a moment";
  Frames(120);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
}

TEST_F(StageChooserTest, AStageStartedFromTheCommandLineIsNotLeftForTheMenu) {
  StartStage("Mountain", 1);
  Frames(180);
  EXPECT_EQ(rt.scenes.activeName(), "MountainWorld");
}

TEST_F(StageChooserTest, MenuLeadsToTheChooserAndItStartsTheChosenStage) {
  StartStage("Mountain", 1);
  engine::FindObject("GameMaster")->GetComponent<game::GameMaster>()->ToMainMenu();
  for (int i = 0; i < 180 && rt.scenes.activeName() != "MainMenu"; ++i) Frames(1);
  ASSERT_EQ(rt.scenes.activeName(), "MainMenu");

  engine::FindObject("Menu")->GetComponent<game::StageChooser>()->PlayMountain(2);
  for (int i = 0; i < 180 && rt.scenes.activeName() != "MountainWorld"; ++i) Frames(1);
  ASSERT_EQ(rt.scenes.activeName(), "MountainWorld");
  EXPECT_EQ(game::GameMaster::stageID, 2);
  EXPECT_TRUE(game::StageIsRunning());
}

}  // namespace
