// The game master's scene transitions. Each runs as a timed sequence on the persistent "GameMaster" object, so
// it outlives the scene that asked for it; every wait is in game time. The ways into a stage may first show the
// transition advert and always show the loading screen, whose bar follows the background load.
#include "engine/core/api.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/hud/stage_loader.h"
#include "game/services/ad_master.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/save_points.h"
#include "game/state/scene_fading.h"
#include "game/state/scene_names.h"
#include "game/state/worlds.h"

namespace game {

namespace {
constexpr int kReviewAtStageStart = 5;  // the review prompt comes with the fifth stage start since install
constexpr int kLastStage = 14;          // a world's last stage
}  // namespace

void GameMaster::ToMainMenu() {
  engine::Log("Hello");
  // Back on the stage list of the world just played; with no world played yet, the boot value stays.
  if (const worlds::World* world = worlds::Find(worldID)) menuPoint = world->menuPoint;
  engine::StartRoutine(*this, GoMain());
}

void GameMaster::ToMainMenuNM() { engine::StartRoutine(*this, GoMainNM()); }

bool GameMaster::BeginWayOut() {
  if (!canContinue) return false;
  canContinue = false;
  return true;
}

bool GameMaster::leavingStage() const {
  const engine::GameObject* canvas = loadCanvas.Get();
  return !canContinue || (canvas && canvas->activeInHierarchy());
}

bool GameMaster::HasStageAfter() const {
  if (stageID >= kLastStage) return false;
  const engine::GameObject* loaderObject = engine::FindObject(objects::kStageLoader);
  const StageLoader* loader = loaderObject ? loaderObject->GetComponent<StageLoader>() : nullptr;
  return !loader || loader->HasStage(stageID + 1);
}

// The next-stage and restart buttons also sit on the pause screen: the time scale goes back to 1 first, so the
// waits run and the new stage does not start frozen. Next and the paid skip share this way, so both lead from a
// world's last stage (or the last one built) back to the menu.
void GameMaster::ToNextStage() {
  if (!BeginWayOut()) return;
  engine::Time().timeScale = 1;
  if (!HasStageAfter()) {
    ToMainMenu();
    return;
  }
  engine::StartRoutine(*this, GoNext());
}

void GameMaster::ReloadLevel() {
  if (!BeginWayOut()) return;
  engine::Time().timeScale = 1;
  engine::StartRoutine(*this, GoReload());
}

void GameMaster::ToStage() { engine::StartRoutine(*this, GoStage()); }

void GameMaster::ToExit() { engine::StartRoutine(*this, GoExit()); }

void GameMaster::UpdateLoadUIProgress(float progress) {
  if (engine::UIProgressBar* bar = slider.Get()) bar->SetValue(progress);
}

bool GameMaster::TransitionAdvertDue() const {
  const AdMaster* ads = addi.Get();
  return ads && ads->counterScene >= vfreq && !skipped;
}

void GameMaster::TransitionAdvertCheck() {
  if (TransitionAdvertDue()) addi.Get()->ShowInterstitialTransition();
}

// Hiding switches off the canvas's object, which carries everything the loading screen shows.
void GameMaster::ShowLoadingScreen(bool on) {
  if (on) {
    if (engine::GameObject* screen = loadingScreen.Get()) screen->SetActive(true);
  } else if (engine::GameObject* canvas = loadCanvas.Get()) {
    canvas->SetActive(false);
  }
}

bool GameMaster::ReviewCheck() {
  if (revCounter != kReviewAtStageStart || rated == 1) return false;
  rated = 1;
  savePoints::Rated();
  engine::Instantiate(iaRev, transform().position());
  return true;
}

engine::Routine GameMaster::GoMain() {
  co_await engine::Wait(1.2f);
  songToPlay = kMenuSong;
  ChangeMusic();
  co_await engine::Wait(0.5f);
  engine::Scenes().LoadScene(scenes::kMainMenu);
}

engine::Routine GameMaster::GoMainNM() {
  float wait = 0.8f;
  if (SceneFading* fader = gameObject().GetComponent<SceneFading>()) wait = fader->BeginFade(SceneFading::kDarken);
  co_await engine::Wait(wait);
  engine::Scenes().LoadScene(scenes::kMainMenu);
}

engine::Routine GameMaster::GoNext() {
  co_await engine::Wait(0.1f);
  TransitionAdvertCheck();
  co_await engine::Wait(0.2f);
  skipped = false;
  ++stageID;
  UpdateLoadUIProgress(0);
  ShowLoadingScreen(true);
  co_await engine::Wait(1.0f);
  // The world scene reloads and its stage loader switches on the new stageID.
  operation = engine::Scenes().LoadSceneAsync(engine::Scenes().activeBuildIndex());
  engine::StartRoutine(*this, FinishLoad());
}

engine::Routine GameMaster::GoStage() {
  TransitionAdvertCheck();
  co_await engine::Wait(0.2f);
  skipped = false;
  UpdateLoadUIProgress(0);
  ShowLoadingScreen(true);
  co_await engine::Wait(1.2f);
  const worlds::World* world = worlds::Find(worldID);
  if (!world) {
    // Only a content fault leads here: say so, and do not leave the player behind a loading screen for good.
    engine::Log("No world '" + worldID + "' to start");
    ShowLoadingScreen(false);
    co_return;
  }
  operation = engine::Scenes().LoadSceneAsync(*world->scene);
  engine::StartRoutine(*this, FinishLoad());
}

// The end of the next-stage and world-start sequences: the bar follows the load; once the new scene's HUD has
// counted its start, the review prompt may come, then the loading screen goes.
engine::Routine GameMaster::FinishLoad() {
  while (operation) {
    UpdateLoadUIProgress(operation->progress);
    if (operation->isDone) {
      operation.reset();
      co_await engine::Wait(0.1f);
    } else {
      co_await engine::NextFrame();
    }
  }
  if (ReviewCheck()) co_await engine::Wait(0.5f);
  ShowLoadingScreen(false);
}

// The stage reloads at the end of the frame; the loading screen goes once the fresh stage is there.
engine::Routine GameMaster::GoReload() {
  co_await engine::Wait(0.2f);
  TransitionAdvertCheck();
  co_await engine::Wait(0.2f);
  skipped = false;
  ShowLoadingScreen(true);
  co_await engine::Wait(0.8f);
  engine::Scenes().LoadScene(engine::Scenes().activeBuildIndex());
  do {
    co_await engine::NextFrame();
  } while (engine::Scenes().hasPending());
  ShowLoadingScreen(false);
}

engine::Routine GameMaster::GoExit() {
  co_await engine::Wait(0.3f);
  engine::App().Quit();
}

}  // namespace game
