// The HUD's stage clear: the sequence that counts the clear, hands the hero's hearts to the next stage, asks
// LevelScores for the save and shows the window with its tally and stars and then the screen, and the screen's
// button that goes on to the next stage.
#include "engine/audio/audio_source.h"
#include "engine/core/api.h"
#include "game/hud/hud_script.h"
#include "game/hud/level_scores.h"
#include "game/hud/stage_clear_tally.h"
#include "game/player/wf_controlls.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr int kMostStars = 3;

// Shows an object of the HUD and plays the sound on it, when it has one and sound effects are on.
void ShowWithSound(const engine::ObjectRef& object) {
  engine::GameObject* go = object.Get();
  if (!go) return;
  go->SetActive(true);
  if (engine::AudioSource* sound = go->GetComponent<engine::AudioSource>(); sound && GameMaster::isSoundOn == 0)
    sound->Play();
}
}  // namespace

// With three stars they appear 2.0, 2.4 and 2.8 s after the start and the screen at 3.3 s; with none the screen
// comes at 2.1 s.
engine::Routine HUDScript::SC_Start() {
  if (gmObject) {
    gmObject->levelsPlayed = SaturatingAdd(gmObject->levelsPlayed, 1);
    savePoints::ClearCounted(gmObject->levelsPlayed);
  }
  co_await engine::Wait(0.2f);

  LevelScores::starScore = starGet >= 1 && starGet <= kMostStars ? starGet : keys::kScoreSkipped;
  LevelScores::doSave = true;
  if (WF_Controlls* hero = playerCont.Get()) {
    savePoints::ClearHealth(hero->health);
    GameMaster::currentHp = hero->health;
  }
  co_await engine::Wait(1.0f);

  if (StageClearTally* tally = clearTally.Get()) {
    const WF_Controlls* hero = playerCont.Get();
    tally->Show(coinsPickedUp - coinsAtStart, hero ? hero->health : 0, GameMaster::maxHp, LevelScores::curStaScore,
                starGet);
  }
  ShowWithSound(stageClearWindow);
  co_await engine::Wait(0.4f);

  const int stars = starGet >= 1 && starGet <= kMostStars ? starGet : 0;
  const engine::ObjectRef* windowStars[] = {&bStar1, &bStar2, &bStar3};
  for (int k = 0; k < stars; ++k) {
    co_await engine::Wait(0.4f);
    if (engine::GameObject* star = windowStars[k]->Get()) star->SetActive(true);
    // Layered rather than restarted, so a star's ring is not cut off by the next one.
    if (audi && GameMaster::isSoundOn == 0) audi->PlayOneShot(audi->clip);
  }
  co_await engine::Wait(0.5f);

  if (engine::GameObject* screen = stageClearScreen.Get()) screen->SetActive(true);
}

// The game master's next-stage way leads back to the menu after a world's last stage (or the last one built).
void HUDScript::NextStage() {
  if (Leaving()) return;
  paused = false;
  if (gmObject) gmObject->ToNextStage();
}

}  // namespace game
