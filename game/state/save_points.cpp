#include "game/state/save_points.h"

#include "engine/core/api.h"
#include "engine/store/store.h"
#include "game/state/store_keys.h"

namespace game::savePoints {

namespace {
void Put(const std::string& key, int value) { engine::GameStore().SetInt(key, value); }
}  // namespace

void ClearCounted(int levelsPlayed) { Put(keys::kLevelsPlayed, levelsPlayed); }

void ClearHealth(int currentHp) { Put(keys::kCurrentHp, currentHp); }

void StageSaved(const std::string& scoreKey, int score, int totalCoins, int ammoCount) {
  Put(scoreKey, score);
  Put(keys::kTotalCoins, totalCoins);
  Put(keys::kTotalAmmo, ammoCount);
}

void ClearTotals(int totalCoins, int ammoCount) {
  Put(keys::kTotalCoins, totalCoins);
  Put(keys::kTotalAmmo, ammoCount);
}

void StageSkipped(const std::string& scoreKey, bool markSkipped, int totalCoins, int ammoCount) {
  if (markSkipped) Put(scoreKey, keys::kScoreSkipped);
  Put(keys::kCurrentHp, 3);
  Put(keys::kTotalCoins, totalCoins);
  Put(keys::kTotalAmmo, ammoCount);
}

void StageStarted(int revCounter, int counterScene) {
  Put(keys::kRevCounter, revCounter);
  Put(keys::kCounterScene, counterScene);
}

void WorldUnlocked(const std::string& unlockKey, int totalCoins) {
  Put(unlockKey, 1);
  Put(keys::kTotalCoins, totalCoins);
}

void StonesUpgraded(int totalCoins, int maxAmmo) {
  Put(keys::kTotalCoins, totalCoins);
  Put(keys::kTotalAmmo, maxAmmo);
  Put(keys::kMaxAmmo, maxAmmo);
}

void HealthUpgraded(int totalCoins, int maxHp) {
  Put(keys::kTotalCoins, totalCoins);
  Put(keys::kCurrentHp, maxHp);
  Put(keys::kMaxHp, maxHp);
}

void SoundSwitched(int isSoundOn) { Put(keys::kSoundOn, isSoundOn); }
void MusicSwitched(int isMusicOn) { Put(keys::kMusicOn, isMusicOn); }

void CoinRewardShown(int totalCoins) { Put(keys::kTotalCoins, totalCoins); }

void ConsentChosen(int userConsentGiven) { Put(keys::kConsent, userConsentGiven); }
void ChestOpened(uint64_t clockTicks) {
  engine::GameStore().SetString(keys::kLastChestOpen, std::to_string(clockTicks));
}
void TransitionAdvertShown() { Put(keys::kCounterScene, 0); }
void Rated() { Put(keys::kRated, 1); }
void LaunchCounted(int nrBU) { Put(keys::kBootUps, nrBU); }

}  // namespace game::savePoints
