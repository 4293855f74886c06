#include "game/state/splashing.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"

namespace game {

void Splashing::Describe(engine::TypeBuilder<Splashing>& t) {
  t.Field("delay", &Splashing::delay).Method("ContinueToGame", &Splashing::ContinueToGame);
}

void Splashing::Awake() {
  if (engine::GameObject* master = engine::FindObject(objects::kGameMaster))
    gmObject = master->GetComponent<GameMaster>();
}

// Two hand-overs would load the menu twice and restart its music: the first request wins.
void Splashing::ContinueToGame() {
  if (continuing_) return;
  continuing_ = true;
  engine::StartRoutine(*this, GameStart());
}

// The menu music starts here and again with the way to the menu 1.2 s later, as the menu opens.
engine::Routine Splashing::GameStart() {
  co_await engine::Wait(delay);
  if (!gmObject) co_return;
  gmObject->StartMusic();
  gmObject->ToMainMenu();
}

}  // namespace game
