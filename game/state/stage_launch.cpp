/*
 * Hands a chosen stage to the game master and asks for its world scene, then tells from the loaded
 * scene's stage loader whether a stage runs and which map it uses. Both queries go through
 * RunningLoader, so they agree on what counts as running.
 */
#include "game/state/stage_launch.h"

#include "engine/loaders/tiled_map.h"
#include "engine/core/api.h"
#include "engine/core/scene_manager.h"
#include "game/hud/stage_loader.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/worlds.h"

namespace game {

bool LaunchStage(const std::string& worldID, int stageID) {
  const worlds::World* world = worlds::Find(worldID);
  engine::GameObject* master = engine::FindObject(objects::kGameMaster);
  GameMaster* gm = master ? master->GetComponent<GameMaster>() : nullptr;
  // Both lookups are checked before anything is written, so a refused launch leaves the game
  // master and its routines untouched.
  if (!world || !gm) return false;
  // A stage chosen now replaces the boot's trip to the menu (debGoMain), whether boot is still to come or its trip
  // is under way.
  gm->debGoMain = false;
  engine::StopRoutines(*gm);
  gm->worldID = worldID;
  GameMaster::stageID = stageID;
  engine::Scenes().LoadScene(*world->scene);
  return true;
}

namespace {
StageLoader* RunningLoader() {
  engine::GameObject* loaderObject = engine::FindObject(objects::kStageLoader);
  StageLoader* loader = loaderObject ? loaderObject->GetComponent<StageLoader>() : nullptr;
  // HasStage has to accept the number here, because RunningStageMap indexes the loader's stages
  // with it and makes no check of its own.
  return loader && loader->HasStage(loader->stageID) ? loader : nullptr;
}
}  // namespace

bool StageIsRunning() { return RunningLoader() != nullptr; }

const engine::TiledMapAsset* RunningStageMap() {
  StageLoader* loader = RunningLoader();
  if (!loader) return nullptr;
  auto* map = loader->stages[static_cast<size_t>(loader->stageID)]->GetComponent<engine::TiledMap>();
  return map ? map->map : nullptr;
}

}  // namespace game
