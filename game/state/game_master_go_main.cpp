// The go-to-menu transition of the game master. It runs on the persistent object, so it outlives the scene that
// asked for it.
#include "engine/core/api.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "game/state/game_master.h"
#include "game/state/scene_names.h"
#include "game/state/worlds.h"

namespace game {

void GameMaster::ToMainMenu() {
  engine::Log("Hello");
  // Back on the stage list of the world just played; with no world played yet, the boot value stays.
  if (const worlds::World* world = worlds::Find(worldID)) menuPoint = world->menuPoint;
  engine::StartRoutine(*this, GoMain());
}

engine::Routine GameMaster::GoMain() {
  co_await engine::Wait(1.2f);
  songToPlay = kMenuSong;
  ChangeMusic();
  co_await engine::Wait(0.5f);
  engine::Scenes().LoadScene(scenes::kMainMenu);
}

}  // namespace game
