/*
 * Finds the game master and starts its menu transition, which outlives this scene; without a
 * master object, nothing is started.
 */
#include "game/state/go_main.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"

namespace game {

void GoMain::Describe(engine::TypeBuilder<GoMain>&) {}

void GoMain::Start() {
  engine::GameObject* master = engine::FindObject(objects::kGameMaster);
  gmObject = master ? master->GetComponent<GameMaster>() : nullptr;
  if (gmObject) gmObject->ToMainMenu();
}

}  // namespace game
