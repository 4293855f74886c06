// The game master's ways between scenes, on the real content: their timelines in game time, the single-use
// guard, the transition advert's due rule, the loading screen and its bar, and the splash's hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/hud/stage_loader.h"
#include "game/menu/main_menu.h"
#include "game/services/ad_master.h"
#include "game/state/game_master.h"
#include "game/state/go_main.h"
#include "game/state/scene_fading.h"
#include "game/state/splashing.h"
#include "game/state/stage_launch.h"
#include "tests/frame_limit.h"
#include "tests/game/services/fake_adverts.h"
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
    for (int f = 0; rt.time.time < until; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
      rt.Frame(game_test::kFrame);
    }
  }
  engine::ObjectId HudId() {
    HUDScript* hud = Hud();
    return hud ? hud->objectId() : engine::ObjectId{};
  }
  // A skip video watched to the end at the location-based network; the scheduler pays it in its next frame.
  void PaySkip() {
    ads.cachedVideos.insert(game::AdMaster::kSkipLocation);
    Hud()->SkipLevel();
    ads.Complete(game::AdMaster::kSkipLocation, 1);
  }
  // The hero loses his last heart as he does in play; frames until the game over screen is up.
  void ToGameOverScreen() {
    Hero()->health = 0;
    rt.time.timeScale = 0.3f;
    for (int f = 0; f < 120 && !Hud()->gameOverScreen.Get()->activeSelf(); ++f) Frames(1);
    ASSERT_TRUE(Hud()->gameOverScreen.Get()->activeSelf());
  }
  // Frames (at most `seconds`) until a HUD other than the one with id `old` is there; returns it.
  HUDScript* RunUntilNewHud(engine::ObjectId old, float seconds = 5) {
    for (float t = 0; t < seconds; t += game_test::kFrame) {
      rt.Frame(game_test::kFrame);
      if (HUDScript* now = Hud(); now && now->objectId() != old) return now;
    }
    return nullptr;
  }

  services_test::FakeAdverts ads;  // made before the game master boots, which subscribes to them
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

  // A skip video asked for during the stage spares one transition, and each way into a stage clears the mark
  // itself, before the new stage's HUD would.
  struct Way {
    const char* name;
    std::function<void()> start;
  };
  for (const Way& way : {Way{"restart", [this] { Hud()->ReloadLevel(); }}, Way{"next", [this] { Hud()->NextStage(); }},
                         Way{"world start", [this] {
                               Gm().worldID = "Mountain";
                               Gm().ToStage();
                             }}}) {
    SCOPED_TRACE(way.name);
    Run(0.5f);  // the stage is there and its loading screen gone
    const engine::ObjectId before = HudId();
    Ads().counterScene = 2;
    Ads().ShowRewardSkip();
    EXPECT_FALSE(Gm().TransitionAdvertDue());
    way.start();
    Run(0.5f);
    ASSERT_EQ(HudId(), before) << "no stage has started yet";
    EXPECT_FALSE(Gm().skipped);
    EXPECT_TRUE(Gm().TransitionAdvertDue()) << "no network showed one, so the next transition tries again";
    ASSERT_NE(RunUntilNewHud(before), nullptr);
  }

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

// A first visit (a web page's too, which adds its own start) reaches the menu in well under 3 s.
TEST_F(TransitionsTest, TheSplashHandsOverToTheMenuOnceAndSoon) {
  rt.scenes.LoadSceneNow("Splash");
  engine::LogCapture log;
  Run(0.3f);
  EXPECT_FALSE(log.Contains("Hello")) << "the title card shows first";
  Run(0.2f);
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Hello"), 1) << "its animation asked to go on";
  auto* splash = engine::FindObject("Title")->GetComponent<game::Splashing>();
  splash->ContinueToGame();  // a second request while the first is under way
  Run(1.7f);
  EXPECT_EQ(rt.scenes.activeName(), "MainMenu") << "2.2 s after launch";
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Hello"), 1);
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

// Every way out of a stage shares one guard: once one has begun, the pause and every other way are refused, so
// the way taken runs to its end at full speed and lands once.
TEST_F(TransitionsTest, OnceAWayOutHasBegunNoPauseAndNoOtherWayIsTaken) {
  enum class From { Playing, Paused, GameOver };
  struct Row {
    const char* way;
    From from;
    std::function<void()> start;
    const char* lands;
    int stage;
  };
  const Row rows[] = {
      {"menu from the pause screen", From::Paused, [this] { Hud()->Menu(); }, "MainMenu", 1},
      {"restart from the game over screen", From::GameOver, [this] { Hud()->ReloadLevel(); }, "MountainWorld", 1},
      {"next", From::Playing, [this] { Hud()->NextStage(); }, "MountainWorld", 2},
      {"skip paid in play", From::Playing, [this] { PaySkip(); Frames(1); }, "MountainWorld", 2},
      {"skip paid on the game over screen", From::GameOver, [this] { PaySkip(); Frames(1); }, "MountainWorld", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.way);
    if (engine::GameObject* master = engine::FindObject("GameMaster")) {  // a fresh launch for each way
      engine::Destroy(master);
      Frames(1);
      game::ResetSharedState();
    }
    StartStage("Mountain", 1);
    Frames(2);
    HUDScript* hud = Hud();
    const engine::ObjectId old = hud->objectId();
    if (row.from == From::GameOver) ToGameOverScreen();
    if (row.from == From::Paused) hud->Pause();
    engine::LogCapture log;
    row.start();

    // The pause button, the pause keys and leaving the window, while the way out is under way.
    hud->Pause();
    EXPECT_FALSE(HUDScript::paused) << "the pause button";
    input->Press("Escape");
    input->LoseFocus();
    Frames(1);
    input->Release("Escape");
    EXPECT_FALSE(HUDScript::paused) << "a pause key or leaving the window";
    EXPECT_EQ(rt.time.timeScale, 1);
    // And every other way the screens still show.
    hud->Menu();
    hud->ReloadLevel();
    hud->NextStage();
    hud->Retry();
    if (row.from == From::GameOver) {
      EXPECT_FALSE(hud->canGameOver) << "no retry on the way out";
    }

    // Frames, not game time: a frozen game must fail here, not hang. The new stage's HUD starts before the
    // loading screen goes; a pause key then would hold the loading screen up.
    for (int f = 0; f < 400 && (rt.scenes.activeName() != row.lands || HudId() == old || LoadingShown()); ++f) {
      if (LoadingShown() && Hud() && !HUDScript::paused) Hud()->Pause();
      Frames(1);
    }
    Frames(180);  // and no second way lands after the first
    EXPECT_EQ(rt.scenes.activeName(), row.lands);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(GameMaster::stageID, row.stage);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Hello"), row.lands == std::string("MainMenu"))
        << "the way to the menu was taken only when it came first";
    if (row.lands != std::string("MainMenu")) {
      ASSERT_NE(Hud(), nullptr);
      EXPECT_NE(HudId(), old);
      EXPECT_FALSE(HUDScript::paused);
      EXPECT_EQ(rt.time.timeScale, 1);
    }
  }
}

// A skip paid on a world's last stage goes the way Next goes after it: to that world's stage screen, the stage
// saved as passed by the skip, and no stage start counted for a stage that is not there.
TEST_F(TransitionsTest, ASkipOnAWorldsLastStageLeadsToItsStageScreen) {
  StartStage("Mountain", 14);
  Frames(2);
  const int starts = engine::GameStore().GetInt("revc");
  PaySkip();
  for (int f = 0; f < 300 && rt.scenes.activeName() != "MainMenu"; ++f) Frames(1);
  ASSERT_EQ(rt.scenes.activeName(), "MainMenu");
  Frames(2);
  EXPECT_EQ(GameMaster::stageID, 14);
  EXPECT_EQ(GameMaster::menuPoint, 3);
  ASSERT_NE(game::MainMenu::Instance, nullptr);
  EXPECT_EQ(game::MainMenu::Instance->currentPosition, 3);
  EXPECT_EQ(engine::GameStore().GetInt("revc"), starts) << "no stage start counted";
  const int world = engine::Scenes().BuildIndexOf("MountainWorld");
  EXPECT_EQ(engine::GameStore().GetInt("s" + std::to_string(world) + "-14"), 4);
}

}  // namespace
