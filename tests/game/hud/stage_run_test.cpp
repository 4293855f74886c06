// A stage from start to end on the real Mountain world, with the game's systems and no picture or sound: the
// committed run through stage 1 with all three stars, stored as the game stores it, then on to the next stage;
// and a restart from the game over screen, which counts as a stage start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_button.h"
#include "game/hud/level_scores.h"
#include "game/state/stage_launch.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/game/stage_fixture.h"

namespace hud_test {
namespace {

using game::LevelScores;

class StageRunTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto log = std::make_unique<WriteLog>();
    store = log.get();
    rt.SetStore(std::move(log));
  }
  void StartMountain1() { StartStage("Mountain", 1); }
  // Presses a button of the HUD template as a click does.
  void Click(const std::string& path) {
    HUDScript* hud = Hud();
    ASSERT_NE(hud, nullptr);
    engine::Transform* at = hud->transform().Find(path);
    ASSERT_NE(at, nullptr) << path;
    engine::UIButton* button = at->gameObject().GetComponent<engine::UIButton>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  int Get(const std::string& key) const { return store->GetInt(key); }
  static bool Shown(const engine::ObjectRef& object) { return object.Get() && object.Get()->activeSelf(); }

  WriteLog* store = nullptr;
};

TEST_F(StageRunTest, MountainOneFromSpawnToExitWithAllThreeStars) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-three-stars.replay");
  StartMountain1();
  engine::LogCapture log;
  store->keys.clear();
  while (!input->replayDone() && rt.time.frameCount < 60 * 60) rt.Frame(kFrame);
  ASSERT_TRUE(input->replayDone());

  HUDScript* hud = Hud();
  WF_Controlls* hero = Hero();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hud->starGet, 3) << "the run collects every star; re-record it when the stage or the hero changes";
  ASSERT_TRUE(Shown(hud->stageClearScreen)) << "the run reaches the exit and the clear screen comes up";
  for (const engine::ObjectRef* star : {&hud->bStar1, &hud->bStar2, &hud->bStar3}) EXPECT_TRUE(Shown(*star));

  EXPECT_EQ(Get("s2-1"), 3);
  EXPECT_GT(GameMaster::totalCoins, 0) << "coins lie on the way";
  EXPECT_EQ(Get("totCo"), GameMaster::totalCoins);
  EXPECT_GT(WF_Controlls::ammoCount, 0) << "the stone bag lies on the way";
  EXPECT_EQ(Get("totAm"), WF_Controlls::ammoCount);
  EXPECT_EQ(Get("cH"), hero->health);
  EXPECT_EQ(Get("cH"), 3) << "no heart lost on the way";
  EXPECT_EQ(GameMaster::currentHp, 3);
  EXPECT_EQ(Get("lplyd"), 1);
  EXPECT_EQ(store->keys, (std::vector<std::string>{"revc", "cScene", "lplyd", "cH", "s2-1", "totCo", "totAm"}))
      << "the stage start's and the clear's writes, in this order, and nothing else during the run";
  EXPECT_TRUE(log.Contains("Saved score: 3 to s2-1"));

  // The clear screen's button: the world scene again, on stage 2, with a fresh HUD that reads its score entry.
  const engine::ObjectId clearedHud = hud->objectId();
  log.Clear();
  Click("StageClearScreen/NextButton");
  // Through the loading screen: the advert check, a second of loading screen, the load, the HUD's start.
  for (int f = 0; f < 180 && (!Hud() || Hud()->objectId() == clearedHud); ++f) rt.Frame(kFrame);
  Frames(1);
  EXPECT_EQ(GameMaster::stageID, 2);
  EXPECT_EQ(LevelScores::curSta, "s2-2");
  EXPECT_TRUE(log.Contains("Loaded Score for s2-20"));
  EXPECT_EQ(Get("revc"), 2) << "the next stage's start is counted";
  ASSERT_NE(Hud(), nullptr);
  EXPECT_NE(Hud()->objectId(), clearedHud);
}

TEST_F(StageRunTest, RestartFromTheGameOverScreenCountsAsAStageStart) {
  StartMountain1();
  Frames(1);  // the HUD starts
  EXPECT_EQ(Get("revc"), 1);
  EXPECT_EQ(Get("cScene"), 1);
  WF_Controlls* hero = Hero();
  ASSERT_NE(hero, nullptr);
  GameMaster::totalCoins = 12;  // picked up before the fall
  hero->HealthDown();
  hero->HealthDown();
  hero->HealthDown();
  for (int f = 0; f < 240 && !Shown(Hud()->gameOverScreen); ++f) rt.Frame(kFrame);
  ASSERT_TRUE(Shown(Hud()->gameOverScreen));
  // Compared by id: a fresh HUD may well be allocated where the old one was.
  const engine::ObjectId lost = Hud()->objectId();

  Click("GameOverScreen/RestartButton");
  Click("GameOverScreen/RestartButton");
  for (int f = 0; f < 180 && (!Hud() || Hud()->objectId() == lost); ++f) rt.Frame(kFrame);
  Frames(1);
  ASSERT_NE(Hud(), nullptr);
  EXPECT_NE(Hud()->objectId(), lost) << "a fresh HUD with the reloaded world";
  EXPECT_EQ(Get("revc"), 2) << "counted once for two presses";
  EXPECT_EQ(Get("cScene"), 2);
  EXPECT_EQ(GameMaster::stageID, 1);
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_EQ(GameMaster::totalCoins, 12) << "coins picked up before the restart stay counted";
  EXPECT_FALSE(Shown(Hud()->gameOverScreen));
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->health, 3) << "the hearts the stage was entered with";
  EXPECT_FALSE(Hero()->dead);
}

}  // namespace
}  // namespace hud_test
