#pragma once
// The moments the game writes its progress to the store, each writing its entries in the order given here. The
// components that own these moments (stage clear and skip, the HUD, the menu, the chest, the advert scheduler)
// call them with the values they hold. The entries of one save point land together or not at all (one
// transaction); each returns whether they landed (when not, the store keeps them and writes them again later).
#include <cstdint>
#include <string>

namespace game::savePoints {

// Stage clear, in three steps: "lplyd" when the clear sequence starts; "cH" 0.2 s later; then, when the score
// rule lets the stage be saved, the stage score entry, "totCo" and "totAm".
bool ClearCounted(int levelsPlayed);
bool ClearHealth(int currentHp);
bool StageSaved(const std::string& scoreKey, int score, int totalCoins, int ammoCount);
// A clear that leaves the stored result as it is (worse than the best): only "totCo" and "totAm", so the coins
// and stones of the stage are kept all the same.
bool ClearTotals(int totalCoins, int ammoCount);

// Stage skip: the score entry as skipped (only when `markSkipped`: it held 0 or 4), then "cH" = 3, "totCo",
// "totAm".
bool StageSkipped(const std::string& scoreKey, bool markSkipped, int totalCoins, int ammoCount);

// In-level HUD start: "revc", then "cScene".
bool StageStarted(int revCounter, int counterScene);

// Menu spending: a world unlock writes its flag ("w2u" or "w3u") as 1, then "totCo".
bool WorldUnlocked(const std::string& unlockKey, int totalCoins);
// Stones upgrade: "totCo", "totAm" (a full refill to the new capacity), "mA".
bool StonesUpgraded(int totalCoins, int maxAmmo);
// Health upgrade: "totCo", "cH" (the new maximum), "mH".
bool HealthUpgraded(int totalCoins, int maxHp);

// Settings switches, at each toggle.
bool SoundSwitched(int isSoundOn);
bool MusicSwitched(int isMusicOn);
// The pause screen's forgiving-jumps switch: 0 on, 1 off.
bool JumpAssistSwitched(int jumpAssist);

// Coin reward popup, each time it is shown.
bool CoinRewardShown(int totalCoins);
// The menu's free-coin chest opened: its coins ("totCo") and its clock ("LCO", decimal digits) together, so a
// kill can neither pay it twice nor lose its coins.
bool ChestOpened(int totalCoins, uint64_t clockTicks);

// One entry each.
bool ConsentChosen(int userConsentGiven);   // "gcg"
bool TransitionAdvertShown();               // "cScene" = 0
bool Rated();                               // "rtd" = 1
bool LaunchCounted(int nrBU);               // "BU"

}  // namespace game::savePoints
