// The game master's ways between scenes, on the real content: their timelines in game time, the single-use
// guard, the transition advert's due rule, the loading screen and its bar, and the splash's hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/hud/stage_loader.h"
#include "game/services/ad_master.h"
#include "game/state/game_master.h"
#include "game/state/go_main.h"
#include "game/state/scene_fading.h"
#include "game/state/splashing.h"
#include "game/state/stage_launch.h"
#include "tests/game/stage_fixture.h"

namespace {

using game::GameMaster;
using game::HUDScript;

class TransitionsTest : public game_test::StageFixture {
 protected:
  GameMaster& Gm() { return *engine::FindObject("GameMaster")->GetComponent<GameMaster>(); }
  game::AdMaster& Ads() { return *engine::FindObject("GameMaster")->GetComponent<game::AdMaster>(); }
  bool LoadingShown() {
    engine::GameObject* screen = Gm().loadingScreen.Get();
    return screen && screen->activeInHierarchy();
  }
  float Bar() { return Gm().slider.Get()->value; }
  // Frames until `seconds` of game time have passed.
  void Run(float seconds) {
    const float until = rt.time.time + seconds - 1e-4f;
    while (rt.time.time < until) rt.Frame(game_test::kFrame);
  }
  engine::ObjectId HudId() {
    HUDScript* hud = Hud();
    return hud ? hud->objectId() : engine::ObjectId{};
  }
  // Frames (at most `seconds`) until a HUD other than the one with id `old` is there; returns it.
  HUDScript* RunUntilNewHud(engine::ObjectId old, float seconds = 5) {
    for (float t = 0; t < seconds; t += game_test::kFrame) {
      rt.Frame(game_test::kFrame);
      if (HUDScript* now = Hud(); now && now->objectId() != old) return now;
    }
    return nullptr;
  }
};

TEST_F(TransitionsTest, NextStageShowsTheLoadingBarAndMovesOnExactlyOneStageFromThePause) {
  StartStage("Mountain", 1);
  Frames(5);
  const engine::ObjectId old = HudId();
  Hud()->Pause();
  ASSERT_EQ(rt.time.timeScale, 0);
  Hud()->NextStage();
  Hud()->NextStage();  // a double press
  EXPECT_EQ(rt.time.timeScale, 1) << "a transition from the pause screen does not freeze";
  Run(0.25f);
  EXPECT_EQ(GameMaster::stageID, 1) << "the advert check comes first";
  EXPECT_FALSE(LoadingShown());
  Run(0.1f);
  EXPECT_EQ(GameMaster::stageID, 2);
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(Bar(), 0);
  Run(0.9f);
  EXPECT_EQ(HudId(), old) << "the loading screen stays a second before the load starts";

  float lastBar = 0;
  bool barMoved = false;
  HUDScript* fresh = nullptr;
  for (int frame = 0; frame < 120 && !fresh; ++frame) {
    rt.Frame(game_test::kFrame);
    if (Bar() > 0 && Bar() < 1) barMoved = true;
    EXPECT_GE(Bar(), lastBar) << "the bar only grows";
    lastBar = Bar();
    if (HUDScript* now = Hud(); now && now->objectId() != old) fresh = now;
  }
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(barMoved) << "the bar follows the background load";
  EXPECT_EQ(GameMaster::stageID, 2) << "one stage on, however often pressed";
  EXPECT_TRUE(game::StageIsRunning());
  EXPECT_TRUE(LoadingShown()) << "up for a moment after the load";
  Run(0.2f);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Bar(), 1);
}

TEST_F(TransitionsTest, RestartFromThePauseReloadsTheSameStageAndHidesTheLoadingScreen) {
  StartStage("Mountain", 2);
  Frames(5);
  const engine::ObjectId old = HudId();
  Hud()->Pause();
  Hud()->ReloadLevel();
  Hud()->ReloadLevel();
  Run(0.45f);
  EXPECT_TRUE(LoadingShown());
  HUDScript* fresh = RunUntilNewHud(old);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(GameMaster::stageID, 2);
  EXPECT_FALSE(HUDScript::paused);
  Frames(2);
  EXPECT_FALSE(LoadingShown()) << "the fresh stage is not left behind the loading screen";
  EXPECT_EQ(engine::GameStore().GetInt("revc"), 2) << "one restart, one more stage start";
}

TEST_F(TransitionsTest, NextAfterTheLastStageAWorldHasLeadsToTheMenu) {
  // Mountain's stages are not all built yet: "Next" on the last one built takes the way stage 14 takes.
  StartStage("Mountain", 1);
  int last = 1;
  while (game::StageIsRunning() && engine::FindObject("StageLoader")
                                       ->GetComponent<game::StageLoader>()
                                       ->HasStage(last + 1))
    ++last;
  for (int stage : {last, 14}) {
    SCOPED_TRACE(stage);
    StartStage("Mountain", last);
    GameMaster::stageID = stage;
    engine::LogCapture log;
    Hud()->NextStage();
    EXPECT_TRUE(log.Contains("Hello"));
    EXPECT_EQ(GameMaster::menuPoint, 3);
    Run(2);
    EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
    EXPECT_EQ(GameMaster::stageID, stage);
  }
}

TEST_F(TransitionsTest, TheTransitionAdvertIsDueAfterTwoStageStartsUnlessAVideoJustRan) {
  StartStage("Mountain", 1);
  Frames(1);  // the HUD starts
  // The stage start counted by the HUD brings the count to 1: no advert yet; the next start makes it due.
  EXPECT_EQ(Ads().counterScene, 1);
  Gm().skipped = false;
  EXPECT_FALSE(Gm().TransitionAdvertDue());
  const engine::ObjectId old = HudId();
  Hud()->NextStage();
  ASSERT_NE(RunUntilNewHud(old), nullptr);
  Frames(1);
  EXPECT_EQ(Ads().counterScene, 2);
  EXPECT_TRUE(Gm().TransitionAdvertDue());

  // A skip video asked for during the stage spares one transition, and the transition clears the mark.
  Ads().ShowRewardSkip();
  EXPECT_FALSE(Gm().TransitionAdvertDue());
  Hud()->ReloadLevel();
  Run(0.5f);
  EXPECT_FALSE(Gm().skipped);
  EXPECT_TRUE(Gm().TransitionAdvertDue()) << "no network showed one, so the next transition tries again";

  struct Row {
    int counterScene;
    bool skipped;
    bool due;
  };
  for (Row row : {Row{0, false, false}, Row{1, false, false}, Row{2, false, true}, Row{5, false, true},
                  Row{2, true, false}}) {
    Ads().counterScene = row.counterScene;
    Gm().skipped = row.skipped;
    EXPECT_EQ(Gm().TransitionAdvertDue(), row.due) << row.counterScene << (row.skipped ? " skipped" : "");
  }
}

TEST_F(TransitionsTest, TheFifthStageStartReachedByNextBringsTheReviewPromptOnce) {
  StartStage("Mountain", 1);
  Frames(1);
  Gm().revCounter = 4;  // as if this was the fourth stage start since install
  const engine::ObjectId old = HudId();
  Hud()->NextStage();
  ASSERT_NE(RunUntilNewHud(old), nullptr);
  Frames(1);
  EXPECT_EQ(Gm().revCounter, 5);
  Run(0.2f);
  EXPECT_EQ(Gm().rated, 1);
  EXPECT_EQ(engine::GameStore().GetInt("rtd"), 1);
  EXPECT_TRUE(LoadingShown()) << "the prompt has half a second before the loading screen goes";
  Run(0.5f);
  EXPECT_FALSE(LoadingShown());
}

TEST_F(TransitionsTest, WorldStartLoadsTheChosenStageAndAnUnknownWorldLoadsNothing) {
  StartStage("Mountain", 1);
  Gm().worldID = "Atlantis";
  Gm().ToStage();
  Run(0.3f);
  EXPECT_TRUE(LoadingShown());
  engine::LogCapture log;
  Run(1.2f);
  EXPECT_TRUE(log.Contains("Atlantis"));
  EXPECT_FALSE(LoadingShown()) << "a content fault does not leave the player behind the loading screen";
  EXPECT_FALSE(rt.scenes.hasPending());

  const engine::ObjectId old = HudId();
  Gm().worldID = "Mountain";
  GameMaster::stageID = 3;
  Gm().ToStage();
  Run(1.3f);
  EXPECT_EQ(HudId(), old) << "the loading screen shows 1.2 s before the load starts";
  ASSERT_NE(RunUntilNewHud(old), nullptr);
  EXPECT_EQ(GameMaster::stageID, 3);
  EXPECT_TRUE(game::StageIsRunning());
}

TEST_F(TransitionsTest, TheFadedWayToTheMenuDarkensFirstAndExitQuitsAfterAMoment) {
  StartStage("Mountain", 1);
  auto* fader = engine::FindObject("GameMaster")->GetComponent<game::SceneFading>();
  Gm().ToMainMenuNM();
  EXPECT_EQ(fader->fadeDir, game::SceneFading::kDarken);
  Run(0.75f);
  EXPECT_EQ(rt.scenes.activeName(), "MountainWorld");
  Run(0.1f);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
  EXPECT_EQ(fader->fadeDir, game::SceneFading::kFadeIn) << "and the menu fades in";

  Gm().ToExit();
  Run(0.25f);
  EXPECT_FALSE(rt.app.quitRequested());
  Run(0.1f);
  EXPECT_TRUE(rt.app.quitRequested());
}

TEST_F(TransitionsTest, TheSplashHandsOverToTheMenuOnceAtTheEndOfItsAnimation) {
  rt.scenes.LoadSceneNow("Splash");
  engine::LogCapture log;
  Run(1.2f);
  EXPECT_FALSE(log.Contains("Hello")) << "the title card plays first";
  auto* splash = engine::FindObject("Title")->GetComponent<game::Splashing>();
  splash->ContinueToGame();  // a second request while the first is under way
  Run(0.6f);
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Hello"), 1);
  Run(2);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
}

TEST_F(TransitionsTest, ARedirectSendsItsSceneOnToTheMenu) {
  StartStage("Mountain", 1);
  engine::LogCapture log;
  engine::CreateObject("Redirect").AddComponent<game::GoMain>();
  Frames(1);
  EXPECT_TRUE(log.Contains("Hello"));
  Run(1.8f);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu");
  EXPECT_EQ(GameMaster::menuPoint, 3) << "on the stage screen of the world the redirect was reached from";
}

TEST_F(TransitionsTest, APauseOnTheWayOutCannotFreezeTheTransition) {
  StartStage("Mountain", 1);
  Frames(2);
  struct Row {
    const char* way;
    void (HUDScript::*start)();
    const char* lands;
  };
  for (Row row : {Row{"menu", &HUDScript::Menu, "MainMenu"}, Row{"restart", &HUDScript::ReloadLevel, "MountainWorld"}}) {
    SCOPED_TRACE(row.way);
    if (rt.scenes.activeName() != "MountainWorld") StartStage("Mountain", 1);
    Frames(2);
    const engine::ObjectId old = HudId();
    Hud()->Pause();
    (Hud()->*row.start)();
    (Hud()->*row.start)();
    Hud()->Pause();  // the pause screen's Continue, still up, pressed while leaving
    EXPECT_EQ(rt.time.timeScale, 1);
    Frames(150);  // frames, not game time: a frozen game must fail here, not hang
    EXPECT_EQ(rt.scenes.activeName(), row.lands);
    EXPECT_NE(HudId(), old);
  }
}

}  // namespace
