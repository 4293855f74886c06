#include "game/menu/stage_chooser.h"

#include "engine/core/api.h"
#include "engine/platform/app_services.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/worlds.h"

namespace game {

void StageChooser::Start() {
  // The transitions guard against double presses; a stage chosen here is a fresh start.
  if (engine::GameObject* master = engine::FindObject(objects::kGameMaster))
    if (auto* gm = master->GetComponent<GameMaster>()) gm->canContinue = true;
}

void StageChooser::PlayMountain(int stage) {
  engine::GameObject* master = engine::FindObject(objects::kGameMaster);
  GameMaster* gm = master ? master->GetComponent<GameMaster>() : nullptr;
  if (!gm) return;
  gm->worldID = worlds::kMountain;
  GameMaster::stageID = stage;
  gm->ToStage();
}

void StageChooser::Quit() { engine::App().Quit(); }

}  // namespace game
