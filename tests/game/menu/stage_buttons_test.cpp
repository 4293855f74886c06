// The stage buttons of the real menu: stars, world totals and the unlock chain from the stored results, the
// closed button of a stage with no map, and a press that starts its stage once.
#include <limits>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/loaders/tiled_map.h"
#include "game/menu/stage_button_script.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

class StageButtonsTest : public MenuFixture {
 protected:
  game::StageButtonScript& Button(const std::string& screen, int stage) {
    return *At("Menu/" + screen + "/Stage" + std::to_string(stage)).GetComponent<game::StageButtonScript>();
  }
  int StarsShown(const std::string& screen, int stage) {
    int shown = 0;
    for (int k = 1; k <= 3; ++k)
      shown += At("Menu/" + screen + "/Stage" + std::to_string(stage) + "/StarRow/Star" + std::to_string(k)).activeSelf();
    return shown;
  }
  // The stage screen of `world` is shown so its buttons start.
  void ShowStages(int menuPoint) {
    AnsweredBefore();
    Boot();
    GameMaster::menuPoint = menuPoint;
    rt.scenes.LoadSceneNow("MainMenu");
    Run(0.5f);
  }
};

TEST_F(StageButtonsTest, StoredResultsGiveStarsTotalsAndTheUnlockChain) {
  struct Row {
    int stored[3];  // s2-1 to s2-3: 0 absent, 1 to 3 stars, 4 passed by the skip
    int stars[3];   // star marks shown
    bool open[3];
    const char* total;
    const char* marks;  // what each button's star row shows: S its stars (and empty slots), K skipped, L padlock
  };
  const Row rows[] = {
      {{3, 2, 0}, {3, 2, 0}, {true, true, true}, "5 / 42", "SSS"},
      {{4, 0, 0}, {0, 0, 0}, {true, true, false}, "0 / 42", "KSL"},  // a skip opens the next and brings no stars
      {{0, 0, 0}, {0, 0, 0}, {true, false, false}, "0 / 42", "SLL"},
      {{1, 4, 2}, {1, 0, 2}, {true, true, true}, "3 / 42", "SKS"},
      // A stored score no clear writes: the total stops at the largest number instead of wrapping round.
      {{2, std::numeric_limits<int>::max(), 3}, {2, 0, 3}, {true, true, true}, "2147483647 / 42", "SSS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("total ") + row.total);
    for (int i = 0; i < 3; ++i) Store().SetInt("s2-" + std::to_string(i + 1), row.stored[i]);
    ShowStages(3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(StarsShown("MountainStages", i + 1), row.stars[i]) << "stage " << i + 1;
      EXPECT_EQ(Button("MountainStages", i + 1).unlocked, row.open[i]) << "stage " << i + 1;
      const auto& button = Button("MountainStages", i + 1);
      EXPECT_EQ(At("Menu/MountainStages/Stage" + std::to_string(i + 1)).GetComponent<engine::UIImage>()->color,
                row.open[i] ? button.enabledCol : button.disabledCol);
      const std::string path = "Menu/MountainStages/Stage" + std::to_string(i + 1);
      EXPECT_EQ(At(path + "/StarRow").activeSelf(), row.marks[i] == 'S') << "stage " << i + 1;
      EXPECT_EQ(At(path + "/Skipped").activeSelf(), row.marks[i] == 'K') << "stage " << i + 1;
      EXPECT_EQ(At(path + "/Lock").activeSelf(), row.marks[i] == 'L') << "stage " << i + 1;
    }
    EXPECT_EQ(At("Menu/WorldScreen/MountainCard/Stars/Total").GetComponent<engine::UIText>()->text, row.total);
    // The world screen shows the same total on a fresh menu, before the stage screen has been opened.
    ShowStages(2);
    EXPECT_EQ(At("Menu/WorldScreen/MountainCard/Stars/Total").GetComponent<engine::UIText>()->text, row.total)
        << "on the world screen";
  }
  // A passed stage 3 opens stage 4, which has no result of its own yet.
  Store().SetInt("s2-3", 3);
  ShowStages(3);
  EXPECT_EQ(Button("MountainStages", 4).lvlScore, 0);
  EXPECT_TRUE(Button("MountainStages", 4).unlocked);
}

TEST_F(StageButtonsTest, WithNothingStoredOnlyTheFirstStageOpens) {
  ShowStages(3);
  EXPECT_TRUE(Button("MountainStages", 1).unlocked);
  EXPECT_FALSE(Button("MountainStages", 2).unlocked);
  Button("MountainStages", 2).PlayStage(2);
  Run(2);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu") << "a closed stage ignores the press";
}

// A button opens only onto a stage whose map is in the game: one that names a stage with none stays closed and
// ignores presses, even with the stage before it passed.
TEST_F(StageButtonsTest, AButtonWhoseStageHasNoMapStaysClosed) {
  GameMaster::w2Unlocked = 1;
  Store().SetInt("w2u", 1);
  ShowStages(4);
  EXPECT_TRUE(Button("DungeonStages", 1).unlocked) << "the Dungeon is in the game";

  Store().SetInt("s2-1", 3);
  AnsweredBefore();
  Boot();
  GameMaster::menuPoint = 3;
  rt.scenes.LoadSceneNow("MainMenu");
  Button("MountainStages", 2).stageID = "s2-15";  // before it starts: a stage no world has a map for
  Run(0.5f);
  EXPECT_FALSE(Button("MountainStages", 2).unlocked);
  Button("MountainStages", 2).PlayStage(15);
  Run(2);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
}

TEST_F(StageButtonsTest, AnOpenStageStartsOnceHoweverOftenPressed) {
  Store().SetInt("s2-1", 2);
  ShowStages(3);
  Button("MountainStages", 2).PlayStage(2);
  Button("MountainStages", 2).PlayStage(2);
  Button("MountainStages", 3).PlayStage(3);  // closed: stage 2 has no result
  EXPECT_EQ(GameMaster::stageID, 2);
  EXPECT_EQ(Gm().worldID, "Mountain");
  for (int i = 0; i < 240 && rt.scenes.activeName() != "MountainWorld"; ++i) Frames(1);
  EXPECT_EQ(rt.scenes.activeName(), "MountainWorld");
  EXPECT_EQ(GameMaster::stageID, 2);
}

// The line under the buttons names the chosen stage: the one the screen opens on, the one the arrows move to, and
// the one a finger holds, each with the name its map gives it.
TEST_F(StageButtonsTest, TheLineUnderTheButtonsNamesTheChosenStage) {
  Store().SetInt("s2-1", 3);
  Store().SetInt("s2-2", 1);
  ShowStages(3);
  const engine::UIText& line = *At("Menu/MountainStages/StageName").GetComponent<engine::UIText>();
  auto lineOf = [](int stage) {
    const std::string path = "stages/mountain-" + std::to_string(stage) + ".tmj";
    const std::string name = engine::Assets().Get<engine::TiledMapAsset>(path)->name;
    EXPECT_FALSE(name.empty()) << path << " has a name";
    return "Stage " + std::to_string(stage) + " \u00b7 " + name;
  };
  EXPECT_EQ(Selected(), "Stage3") << "the screen opens on the next stage to play";
  EXPECT_EQ(line.text, lineOf(3));
  Key("Left");
  EXPECT_EQ(line.text, lineOf(2));

  // A finger on a button names it while it is held, a closed one by what opens it, and the button stays the
  // choice once it lifts, so the keys go on from there.
  const engine::Rect five = *engine::GameUI().ScreenRectOf(At("Menu/MountainStages/Stage5"));
  const engine::Vec2 at{five.x + five.w / 2, five.y + five.h / 2};
  input->PointerDown(1, at);
  Frames(2);
  EXPECT_EQ(line.text, "Stage 5 \u00b7 pass stage 4 first");
  input->PointerUp(1, at);
  Frames(2);
  EXPECT_EQ(line.text, "Stage 5 \u00b7 pass stage 4 first");
  Key("Left");
  EXPECT_EQ(line.text, "Stage 4 \u00b7 pass stage 3 first");
  Key("Left");
  EXPECT_EQ(line.text, lineOf(3));
}

}  // namespace
}  // namespace menu_test
