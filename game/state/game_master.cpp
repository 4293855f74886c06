#include "game/state/game_master.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/analytics.h"
#include "engine/store/store.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/services/ad_master.h"
#include "game/state/analytics_events.h"
#include "game/state/menu_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr int kStartingHearts = 3;   // what a missing or impossible "cH" / "mH" becomes
constexpr int kMostHearts = GameMaster::kMostHp;  // "cH" above this is repaired
constexpr int kStartingAmmo = 5;     // what a missing "mA" becomes
constexpr int kTransitionAdvertEvery = 2;  // stage starts between two transition adverts
}  // namespace

void GameMaster::Describe(engine::TypeBuilder<GameMaster>& t) {
  t.Field("debGoMain", &GameMaster::debGoMain)
      .Field("menuMusic", &GameMaster::menuMusic)
      .Field("gameMusic1", &GameMaster::gameMusic1)
      .Field("gameMusic2", &GameMaster::gameMusic2)
      .Field("gameMusic3", &GameMaster::gameMusic3)
      .Field("audiS", &GameMaster::audiS)
      .Field("addi", &GameMaster::addi)
      .Field("loadingScreen", &GameMaster::loadingScreen)
      .Field("loadCanvas", &GameMaster::loadCanvas)
      .Field("slider", &GameMaster::slider)
      .Field("iaRev", &GameMaster::iaRev)
      .Method("StartMusic", &GameMaster::StartMusic)
      .Method("ChangeMusic", &GameMaster::ChangeMusic)
      .Method("ToMainMenu", &GameMaster::ToMainMenu)
      .Method("Rate", &GameMaster::Rate)
      .Method("ShareFB", &GameMaster::ShareFB)
      .Method("ShareTwi", &GameMaster::ShareTwi)
      .Method("ToMainMenuNM", &GameMaster::ToMainMenuNM)
      .Method("ToNextStage", &GameMaster::ToNextStage)
      .Method("ReloadLevel", &GameMaster::ReloadLevel)
      .Method("ToStage", &GameMaster::ToStage)
      .Method("ToExit", &GameMaster::ToExit)
      .Method("UpdateLoadUIProgress", &GameMaster::UpdateLoadUIProgress);
}

void GameMaster::ResetStatics() {
  isSoundOn = 0;
  isMusicOn = 0;
  totalCoins = 0;
  maxHp = 0;
  currentHp = 0;
  maxAmmo = 0;
  w2Unlocked = 0;
  w3Unlocked = 0;
  nrBU = 0;
  stageID = 0;
  menuPoint = menuPoints::kUnset;
  toMwStars = 0;
  toDwStars = 0;
  toWwStars = 0;
}

// Boot, once per launch: the order of these steps matters (the event reports the values before the repairs).
void GameMaster::Start() {
  engine::Store& store = engine::GameStore();
  nrBU = store.GetInt(keys::kBootUps);
  engine::DontDestroyOnLoad(gameObject());
  justStartedBu = true;
  if (debGoMain) {
    menuPoint = menuPoints::kMainScreen;
    ToMainMenu();  // its first wait lets the rest of boot finish first
  }

  isSoundOn = store.GetInt(keys::kSoundOn);
  isMusicOn = store.GetInt(keys::kMusicOn);
  totalCoins = store.GetInt(keys::kTotalCoins);
  w2Unlocked = store.GetInt(keys::kWorld2Unlocked);
  w3Unlocked = store.GetInt(keys::kWorld3Unlocked);
  levelsPlayed = store.GetInt(keys::kLevelsPlayed);
  revCounter = store.GetInt(keys::kRevCounter);
  maxHp = store.GetInt(keys::kMaxHp);
  maxAmmo = store.GetInt(keys::kMaxAmmo);
  currentHp = store.GetInt(keys::kCurrentHp);

  // A first launch reports 0 for "Max Hp" and "Max Ammo": the analytics reader counts on the unrepaired values.
  engine::Analytics().CustomEvent(events::kGameStarted, {
                                                            {events::kLevelsPlayed, levelsPlayed},
                                                            {events::kNrOfSessions, nrBU},
                                                            {events::kMaxHp, maxHp},
                                                            {events::kMaxAmmo, maxAmmo},
                                                            {events::kTotalCoins, totalCoins},
                                                        });

  vfreq = kTransitionAdvertEvery;

  // Only these repairs: any other out-of-range value (a negative "cH", say) is used as it is.
  if (currentHp == 0 || currentHp > kMostHearts) {
    currentHp = kStartingHearts;
    store.SetInt(keys::kCurrentHp, currentHp);
  }
  if (maxHp == 0) {
    maxHp = kStartingHearts;
    store.SetInt(keys::kMaxHp, maxHp);
  }
  if (maxAmmo == 0) {
    maxAmmo = kStartingAmmo;
    store.SetInt(keys::kMaxAmmo, maxAmmo);
  }
  // An upgrade beyond its cap (a store edited by hand) would let the menu sell steps past it.
  if (maxHp > kMostHp) {
    maxHp = kMostHp;
    store.SetInt(keys::kMaxHp, maxHp);
  }
  if (maxAmmo > kMostAmmo) {
    maxAmmo = kMostAmmo;
    store.SetInt(keys::kMaxAmmo, maxAmmo);
  }

  rated = store.GetInt(keys::kRated);
}

// Muting only turns the player down, so switching the music back on resumes the song where it has got to.
void GameMaster::Update() {
  if (engine::AudioSource* player = audiS.Get()) player->volume = isMusicOn == kMusicMuted ? 0.0f : kMusicVolume;
}

void GameMaster::StartMusic() { PlaySong(menuMusic); }

void GameMaster::ChangeMusic() {
  const engine::AudioClip* stageSongs[] = {gameMusic1, gameMusic2, gameMusic3};
  if (songToPlay == kMenuSong) {
    PlaySong(menuMusic);
    lastSong = kMenuSong;
  } else if (songToPlay >= 1 && songToPlay <= 3 && songToPlay != lastSong) {
    PlaySong(stageSongs[songToPlay - 1]);
    lastSong = songToPlay;
  }
}

void GameMaster::PlaySong(const engine::AudioClip* clip) {
  engine::AudioSource* player = audiS.Get();
  if (!player) return;
  player->clip = clip;
  player->Play();
}

}  // namespace game
