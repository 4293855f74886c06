/*
 * Turns each progress moment of the game into one batch of key and value pairs for the store. The
 * functions keep no state: callers pass in the values they hold, and each function ends in Save,
 * whose single Write call is what makes the batch one transaction. Entries are written in the
 * order they stand in the list.
 */
#include "game/state/save_points.h"

#include "engine/core/api.h"
#include "engine/store/store.h"
#include "game/state/store_keys.h"

namespace game::savePoints {

namespace {
bool Save(const std::vector<engine::StoreWrite>& writes) { return engine::GameStore().Write(writes); }
}  // namespace

bool ClearCounted(int levelsPlayed) { return Save({{keys::kLevelsPlayed, levelsPlayed}}); }

bool ClearHealth(int currentHp) { return Save({{keys::kCurrentHp, currentHp}}); }

bool StageSaved(const std::string& scoreKey, int score, int totalCoins, int ammoCount) {
  return Save({{scoreKey, score}, {keys::kTotalCoins, totalCoins}, {keys::kTotalAmmo, ammoCount}});
}

bool ClearTotals(int totalCoins, int ammoCount) {
  return Save({{keys::kTotalCoins, totalCoins}, {keys::kTotalAmmo, ammoCount}});
}

// The list is built step by step because the score entry is conditional. With markSkipped true and
// the key "s2-3" the batch is s2-3 = 4, cH = 3, totCo, totAm; with false it starts at cH and the
// stored score stays untouched.
bool StageSkipped(const std::string& scoreKey, bool markSkipped, int totalCoins, int ammoCount) {
  std::vector<engine::StoreWrite> writes;
  if (markSkipped) writes.push_back({scoreKey, keys::kScoreSkipped});
  writes.push_back({keys::kCurrentHp, 3});
  writes.push_back({keys::kTotalCoins, totalCoins});
  writes.push_back({keys::kTotalAmmo, ammoCount});
  return Save(writes);
}

bool StageStarted(int revCounter, int counterScene) {
  return Save({{keys::kRevCounter, revCounter}, {keys::kCounterScene, counterScene}});
}

bool WorldUnlocked(const std::string& unlockKey, int totalCoins) {
  return Save({{unlockKey, 1}, {keys::kTotalCoins, totalCoins}});
}

bool StonesUpgraded(int totalCoins, int maxAmmo) {
  return Save({{keys::kTotalCoins, totalCoins}, {keys::kTotalAmmo, maxAmmo}, {keys::kMaxAmmo, maxAmmo}});
}

bool HealthUpgraded(int totalCoins, int maxHp) {
  return Save({{keys::kTotalCoins, totalCoins}, {keys::kCurrentHp, maxHp}, {keys::kMaxHp, maxHp}});
}

bool SoundSwitched(int isSoundOn) { return Save({{keys::kSoundOn, isSoundOn}}); }
bool MusicSwitched(int isMusicOn) { return Save({{keys::kMusicOn, isMusicOn}}); }
bool JumpAssistSwitched(int jumpAssist) { return Save({{keys::kJumpAssist, jumpAssist}}); }

bool CoinRewardShown(int totalCoins) { return Save({{keys::kTotalCoins, totalCoins}}); }

bool ConsentChosen(int userConsentGiven) { return Save({{keys::kConsent, userConsentGiven}}); }
bool ChestOpened(int totalCoins, uint64_t clockTicks) {
  // The clock is stored as text because a count of 100 ns ticks outgrows a 32-bit int after about
  // 214 seconds.
  return Save({{keys::kTotalCoins, totalCoins}, {keys::kLastChestOpen, std::to_string(clockTicks)}});
}
bool TransitionAdvertShown() { return Save({{keys::kCounterScene, 0}}); }
bool Rated() { return Save({{keys::kRated, 1}}); }
bool LaunchCounted(int nrBU) { return Save({{keys::kBootUps, nrBU}}); }

}  // namespace game::savePoints
