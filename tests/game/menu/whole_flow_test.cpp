// The whole way from a launch through the menu into a stage and back, played by a committed replay on the real
// content: splash, menu, Mountain 1 chosen with the keyboard and cleared, Next through the loading bar into
// Mountain 2, pause, Menu, and the Mountain's stage screen with the new stars.
#include <filesystem>

#include "engine/ui/ui_progress_bar.h"
#include "game/hud/hud_script.h"
#include "game/menu/stage_button_script.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

class WholeFlowTest : public MenuFixture {};

TEST_F(WholeFlowTest, LaunchMenuStageNextPauseAndBackToTheStageScreen) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-menu-round-trip.replay");
  rt.scenes.LoadSceneNow("Splash");

  // What a player would have seen on the way, noted frame by frame.
  bool menuSeen = false, mountain1 = false, cleared = false, barMoved = false, mountain2 = false, paused = false;
  for (long frame = 0; frame < 60 * 80 && !input->replayDone(); ++frame) {
    rt.Frame(game_test::kFrame);
    const std::string& scene = rt.scenes.activeName();
    if (scene == "MainMenu" && !mountain1) menuSeen = true;
    if (scene == "MountainWorld" && GameMaster::stageID == 1) mountain1 = true;
    if (engine::GameStore().GetInt("s2-1") == 3) cleared = true;
    if (cleared && GameMaster::stageID == 2) {
      const auto* gm = engine::FindObject("GameMaster")->GetComponent<GameMaster>();
      const float bar = gm->slider.Get()->value;
      if (gm->loadingScreen.Get()->activeInHierarchy() && bar > 0 && bar < 1) barMoved = true;
      if (game::StageIsRunning() && Hud()) mountain2 = true;
    }
    if (mountain2 && game::HUDScript::paused) paused = true;
  }
  ASSERT_TRUE(input->replayDone());
  EXPECT_TRUE(menuSeen) << "the splash hands over to the menu";
  EXPECT_TRUE(mountain1) << "Enter on Play, Mountain and stage 1 starts the stage";
  ASSERT_TRUE(cleared) << "the run clears Mountain 1 with three stars; re-make it when that run changes";
  EXPECT_TRUE(barMoved) << "Next shows the loading bar following the load";
  EXPECT_TRUE(mountain2);
  EXPECT_TRUE(paused);

  ASSERT_EQ(rt.scenes.activeName(), "MainMenu");
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_EQ(Menu().currentPosition, 3) << "back on the Mountain's stage screen";
  EXPECT_TRUE(Shown("Menu/MountainStages"));
  EXPECT_FALSE(Shown("Menu/MainScreen"));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Shown("Menu/MountainStages/Stage1/StarRow/Star" + std::to_string(k)));
  EXPECT_TRUE(At("Menu/MountainStages/Stage2").GetComponent<game::StageButtonScript>()->unlocked);
  EXPECT_EQ(Selected(), "Stage2") << "the stage to play next is chosen";
  EXPECT_EQ(GameMaster::toMwStars, 3);
  EXPECT_EQ(engine::GameStore().GetInt("BU"), 1);
  EXPECT_EQ(engine::GameStore().GetInt("revc"), 2) << "two stage starts";
}

}  // namespace
}  // namespace menu_test
