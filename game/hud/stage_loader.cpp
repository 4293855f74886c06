#include "game/hud/stage_loader.h"

#include "engine/core/api.h"
#include "engine/platform/log.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"

namespace game {

void StageLoader::Awake() {
  engine::GameObject* master = engine::FindObject(objects::kGameMaster);
  gmObject = master ? master->GetComponent<GameMaster>() : nullptr;
  if (gmObject) worldID = gmObject->worldID;
  stageID = GameMaster::stageID;
  // A stage number the world does not have switches nothing on, instead of reading past the list.
  if (!HasStage(stageID)) {
    engine::Log("StageLoader: " + worldID + " has no stage " + std::to_string(stageID));
    return;
  }
  stages[static_cast<size_t>(stageID)]->SetActive(true);
}

bool StageLoader::HasStage(int id) const {
  return id >= 1 && id < static_cast<int>(stages.size()) && stages[static_cast<size_t>(id)];
}

void StageLoader::SaveStage(int stageScore) { engine::Log("score: " + std::to_string(stageScore)); }

}  // namespace game
