// The HUD's game over: the sequence that lets the hero's slow-motion death play out before the game over screen,
// and the screen's ways on: retry at the last spawn point, restart by reload, and a new life.
#include "engine/audio/audio_source.h"
#include "engine/core/api.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"

namespace game {

namespace {
constexpr int kRetryHearts = 3;  // whatever maxHp is

void Show(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
}  // namespace

// The hero set the time scale to 0.3 as he fell, so the first wait lasts about 0.67 s of real time.
engine::Routine HUDScript::GO_Start() {
  co_await engine::Wait(0.2f);
  engine::Time().timeScale = 1;
  co_await engine::Wait(0.6f);
  // A retry or a new life in the meantime has already ended this game over.
  if (canGameOver) co_return;
  if (engine::GameObject* screen = gameOverScreen.Get()) {
    screen->SetActive(true);
    if (engine::AudioSource* sound = screen->GetComponent<engine::AudioSource>(); sound && GameMaster::isSoundOn == 0)
      sound->Play();
  }
  Show(touchControls, false);
}

// Only while a game over is under way: a second press finds it ended and does nothing. The stage stays as it is;
// the hero's respawn brings back the hearts display and the on-screen controls after its own waits. The hero plays
// on, so he may pause again with the keys, as with the pause button.
void HUDScript::Retry() {
  if (canGameOver || Leaving()) return;
  canGameOver = true;
  canPause = true;
  if (WF_Controlls* hero = playerCont.Get()) {
    hero->health = kRetryHearts;
    hero->Respawning();
  }
  engine::Time().timeScale = 1;
  Show(gameOverScreen, false);
}

// The game master's restart is a way out of the stage; the new HUD counts it as a stage start.
void HUDScript::ReloadLevel() {
  if (Leaving()) return;
  paused = false;
  if (gmObject) gmObject->ReloadLevel();
}

void HUDScript::ExtraLife() {
  if (canGameOver || Leaving()) return;  // no game over to leave, or the stage is being left
  engine::StartRoutine(*this, NewLife());
}

// The hero comes back at his spawn point with 3 hearts at once, so the game over is not noticed again while he
// is still on his way.
engine::Routine HUDScript::NewLife() {
  co_await engine::Wait(1.0f);
  if (canGameOver) co_return;  // a retry or an earlier new life came first
  canGameOver = true;
  canPause = true;
  Show(gameOverScreen, false);
  Show(touchControls, true);
  WF_Controlls::giveExtraLife = true;
  if (WF_Controlls* hero = playerCont.Get()) hero->ExtraSpawning();
}

}  // namespace game
