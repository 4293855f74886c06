#include "game/hud/hud_script.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_text.h"
#include "game/hud/level_scores.h"
#include "game/hud/stage_clear_tally.h"
#include "game/player/wf_controlls.h"
#include "game/services/ad_master.h"
#include "game/services/build_settings.h"
#include "game/state/anim_params.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/save_points.h"

namespace game {

namespace {
constexpr int kMostHearts = 6;
constexpr int kLastStage = 14;  // no skip offer on a world's last stage

void Show(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

void Trigger(const engine::Ref<engine::Animator>& animator, const std::string& trigger) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

// 0 becomes 1, anything else 0.
int Toggled(int switchValue) { return switchValue == 0 ? 1 : 0; }
}  // namespace

void HUDScript::Describe(engine::TypeBuilder<HUDScript>& t) {
  t.Field("playerCont", &HUDScript::playerCont)
      .Field("touchControls", &HUDScript::touchControls)
      .Field("heart1", &HUDScript::heart1)
      .Field("heart2", &HUDScript::heart2)
      .Field("heart3", &HUDScript::heart3)
      .Field("heart4obj", &HUDScript::heart4obj)
      .Field("heart5obj", &HUDScript::heart5obj)
      .Field("heart6obj", &HUDScript::heart6obj)
      .Field("heart4", &HUDScript::heart4)
      .Field("heart5", &HUDScript::heart5)
      .Field("heart6", &HUDScript::heart6)
      .Field("hitFlash", &HUDScript::hitFlash)
      .Field("uistar1", &HUDScript::uistar1)
      .Field("uistar2", &HUDScript::uistar2)
      .Field("uistar3", &HUDScript::uistar3)
      .Field("coinCounter", &HUDScript::coinCounter)
      .Field("slingCounter", &HUDScript::slingCounter)
      .Field("coinText", &HUDScript::coinText)
      .Field("ammoText", &HUDScript::ammoText)
      .Field("pauseScreen", &HUDScript::pauseScreen)
      .Field("gameOverScreen", &HUDScript::gameOverScreen)
      .Field("stageClearWindow", &HUDScript::stageClearWindow)
      .Field("stageClearScreen", &HUDScript::stageClearScreen)
      .Field("bStar1", &HUDScript::bStar1)
      .Field("bStar2", &HUDScript::bStar2)
      .Field("bStar3", &HUDScript::bStar3)
      .Field("rewCoinsButton", &HUDScript::rewCoinsButton)
      .Field("lvlSkipButtons", &HUDScript::lvlSkipButtons)
      .Field("gameOverSkipButton", &HUDScript::gameOverSkipButton)
      .Field("rateButtons", &HUDScript::rateButtons)
      .Field("clearTally", &HUDScript::clearTally)
      .Field("songNr", &HUDScript::songNr)
      .Method("Pause", &HUDScript::Pause)
      .Method("Continue", &HUDScript::Continue)
      .Method("Menu", &HUDScript::Menu)
      .Method("SoundBUT", &HUDScript::SoundBUT)
      .Method("MusicBUT", &HUDScript::MusicBUT)
      .Method("CoinReward", &HUDScript::CoinReward)
      .Method("Rate", &HUDScript::Rate)
      .Method("FB_Like", &HUDScript::FB_Like)
      .Method("Share", &HUDScript::Share)
      .Method("SkipLevel", &HUDScript::SkipLevel)
      .Method("StarUp", &HUDScript::StarUp)
      .Method("RespawnHP", &HUDScript::RespawnHP)
      .Method("StageEnd", &HUDScript::StageEnd)
      .Method("NextStage", &HUDScript::NextStage)
      .Method("Retry", &HUDScript::Retry)
      .Method("ReloadLevel", &HUDScript::ReloadLevel)
      .Method("ExtraLife", &HUDScript::ExtraLife);
}

void HUDScript::ResetStatics() {
  paused = false;
  stageEnd = false;
  CoinCollect = false;
  SlingCollect = false;
  coinsPickedUp = 0;
}

void HUDScript::Awake() {
  // Both components are kept as plain pointers and looked up only here, so the game master's
  // object has to outlive this HUD.
  if (engine::GameObject* master = engine::FindObject(objects::kGameMaster)) {
    gmObject = master->GetComponent<GameMaster>();
    addi = master->GetComponent<AdMaster>();
  }
  if (!gmObject || !addi) engine::Log("HUDScript: no GameMaster with an AdMaster; the stage start is not counted");
  if (!playerCont)
    if (engine::GameObject* hero = engine::FindObject(objects::kWendlefox)) playerCont = hero->GetComponent<WF_Controlls>();
}

// Each time a world scene is loaded; a respawn after game over does not come here.
void HUDScript::Start() {
  // A stage's hero may be built after the HUD woke (stages are built when they are switched on).
  if (!playerCont)
    if (engine::GameObject* h = engine::FindObject(objects::kWendlefox)) playerCont = h->GetComponent<WF_Controlls>();
  if (gmObject && addi) {
    gmObject->revCounter = SaturatingAdd(gmObject->revCounter, 1);
    addi->counterScene = SaturatingAdd(addi->counterScene, 1);
    savePoints::StageStarted(gmObject->revCounter, addi->counterScene);
  }
  audi = gameObject().GetComponent<engine::AudioSource>();
  if (gmObject)
    for (const engine::ObjectRef& rate : rateButtons) Show(rate, gmObject->levelsPlayed > 1);

  // Extra hearts by maxHp; nothing is hidden here, the content starts them hidden.
  const int most = GameMaster::maxHp;
  if (most >= 4 && most <= kMostHearts) Show(heart4obj, true);
  if (most >= 5 && most <= kMostHearts) Show(heart5obj, true);
  if (most == kMostHearts) Show(heart6obj, true);

  engine::StartRoutine(*this, SetHealth());
  LevelScores::SetStage();
  coinsAtStart = coinsPickedUp;
  paused = false;  // a stage starts unpaused, whichever way led to it

  if (gmObject) {
    gmObject->canContinue = true;
    gmObject->skipped = false;
    gmObject->songToPlay = songNr;
    gmObject->ChangeMusic();
  }
}

void HUDScript::Update() {
  ShowVideoButtons();

  if (SlingCollect) {
    SlingCollect = false;
    Trigger(slingCounter, anims::hud::kCounterPulse);
  }
  if (CoinCollect) {
    CoinCollect = false;
    Trigger(coinCounter, anims::hud::kCounterPulse);
  }
  UpdateCounters();

  // Game over is noticed once per loss of every heart.
  WF_Controlls* hero = playerCont.Get();
  // canGameOver doubles as the mark of a game over under way: Retry, ExtraLife and GO_Start test
  // it. Retry restores the health in the same call that sets it back to true, since a health still
  // at 0 would start another game over on the next frame.
  if (hero && hero->health == 0 && canGameOver) {
    canGameOver = false;
    canPause = false;
    hero->dead = true;
    Show(touchControls, false);
    engine::StartRoutine(*this, GO_Start());
  }

  if (stageEnd) {
    // Lowered before acting, so one report starts one sequence; SC_Start raises levelsPlayed, and
    // a second run would count the clear twice.
    stageEnd = false;
    StageEnd();
    WF_Controlls::canGetHit = false;
  }
}

// The coin offer, once shown, stays for the rest of the stage; the skip offers follow the readiness. A world's
// last stage has nothing to skip to: the HUD's skip buttons are not brought up there, and the game over screen's
// Skip is not offered.
void HUDScript::ShowVideoButtons() {
  if (!addi) return;
  const float now = engine::Time().time;
  if ((addi->cbadRdyCoins && now > addi->nextCoinsIn) || (addi->admobRdyCoins && now > addi->nextCoinsIn))
    Show(rewCoinsButton, true);
  const bool skipReady =
      (addi->cbadRdySkip && now > addi->nextSkipIn) || (addi->admobRdyCoins && now > addi->nextSkipIn);
  const bool lastStage = GameMaster::stageID == kLastStage;
  if (skipReady) {
    if (!lastStage) Show(lvlSkipButtons, true);
  } else {
    Show(lvlSkipButtons, false);
  }
  Show(gameOverSkipButton, skipReady && !lastStage);
}

bool HUDScript::Leaving() const { return gmObject && gmObject->leavingStage(); }

// Both texts are rewritten every frame from the shared totals, so code that changes a total need
// not tell the HUD. With 3 stones and a maximum of 10 the second reads "3 / 10".
void HUDScript::UpdateCounters() {
  if (engine::UIText* coins = coinText.Get()) coins->SetText(std::to_string(GameMaster::totalCoins));
  if (engine::UIText* ammo = ammoText.Get())
    ammo->SetText(std::to_string(WF_Controlls::ammoCount) + " / " + std::to_string(GameMaster::maxAmmo));
}

// Hearts fill one by one, 0.1 s apart, after 0.2 s; each heart is looked at when its turn comes.
engine::Routine HUDScript::SetHealth() {
  co_await engine::Wait(0.2f);
  for (int k = 1; k <= kMostHearts; ++k) {
    // Fetched again on each turn because the hero may change or go away during a wait; no hero
    // counts as health 0 and fills nothing.
    WF_Controlls* hero = playerCont.Get();
    const int health = hero ? hero->health : 0;
    // The last heart asks for exactly 6, the others for at least k. With health 3, hearts 1 to 3
    // fill at 0.3, 0.4 and 0.5 s, and the rest are passed over without a wait.
    const bool full = k < kMostHearts ? health >= k : health == kMostHearts;
    if (!full) continue;
    co_await engine::Wait(0.1f);
    if (engine::Animator* heart = Heart(k)) heart->SetTrigger(anims::hud::kHeartUp);
  }
}

// Null stands both for a k outside 1 to 6 and for an empty reference, so one check by the caller
// covers both.
engine::Animator* HUDScript::Heart(int k) const {
  switch (k) {
    case 1: return heart1.Get();
    case 2: return heart2.Get();
    case 3: return heart3.Get();
    case 4: return heart4.Get();
    case 5: return heart5.Get();
    case 6: return heart6.Get();
    default: return nullptr;
  }
}

// Once a way out has begun, a pause would freeze its waits and leave the player on the old stage.
void HUDScript::Pause() {
  if (Leaving()) return;
  if (paused) {
    engine::Time().timeScale = 1;
    paused = false;
    Show(pauseScreen, false);
    Show(touchControls, true);
  } else {
    paused = true;
    engine::Time().timeScale = 0;
    Show(pauseScreen, true);
    Show(touchControls, false);
  }
}

void HUDScript::Continue() {
  // Blocks resuming as well as pausing; the test of leaving is left to Pause itself.
  if (canPause) Pause();
}

// Leaving from the pause screen ends the pause too, so the next stage does not start with a stale flag.
void HUDScript::Menu() {
  if (gmObject && !gmObject->BeginWayOut()) return;
  engine::Time().timeScale = 1;
  paused = false;
  if (gmObject) gmObject->ToMainMenu();
}

void HUDScript::SoundBUT() {
  // 0 means on: the game over and stage-clear sequences play their sounds only when isSoundOn is
  // 0. A press at 0 therefore stores 1, which silences them.
  GameMaster::isSoundOn = Toggled(GameMaster::isSoundOn);
  savePoints::SoundSwitched(GameMaster::isSoundOn);
}

void HUDScript::MusicBUT() {
  GameMaster::isMusicOn = Toggled(GameMaster::isMusicOn);
  savePoints::MusicSwitched(GameMaster::isMusicOn);
}

void HUDScript::Rate() {
  if (gmObject) gmObject->Rate();
}

void HUDScript::FB_Like() { engine::App().OpenURL(build::kFacebookPageLink); }

void HUDScript::Share() {
  if (gmObject) gmObject->ShareTwi();
}

void HUDScript::CoinReward() {
  if (addi) addi->ShowRewardCoin();
}

void HUDScript::SkipLevel() {
  if (addi && !Leaving()) addi->ShowRewardSkip();
}

void HUDScript::StarUp() {
  // Each call lights the star matching the new count, so the second one triggers uistar2 alone.
  // SC_Start later reads the same count for the score and the window's stars.
  ++starGet;
  if (starGet == 1) Trigger(uistar1, anims::hud::kStarUp);
  if (starGet == 2) Trigger(uistar2, anims::hud::kStarUp);
  if (starGet == 3) Trigger(uistar3, anims::hud::kStarUp);
}

// The hero's health must be set before the first 0.2 s wait ends, because SetHealth reads it as it
// goes.
void HUDScript::RespawnHP() { engine::StartRoutine(*this, SetHealth()); }

void HUDScript::StageEnd() {
  // The content can call this method directly as well, so it lowers the flag itself; otherwise a
  // report still pending would start a second sequence in Update.
  stageEnd = false;
  canPause = false;
  Show(touchControls, false);
  engine::StartRoutine(*this, SC_Start());
}

}  // namespace game
