#pragma once
// Every entry the game keeps in the persistent store, in one place. Integer entries read as 0 when absent; the
// one string entry reads as "0" when absent. Which component writes each entry, and when, is in save_points.h.
#include <span>
#include <string>

namespace game::keys {

inline const std::string kSoundOn = "SoundOn";  // sound-effects switch: 0 play, anything else muted
inline const std::string kMusicOn = "MusicOn";  // music switch: exactly 1 muted
inline const std::string kTotalCoins = "totCo";
inline const std::string kTotalAmmo = "totAm";  // slingshot stones carried
inline const std::string kMaxHp = "mH";         // 3 to 6
inline const std::string kMaxAmmo = "mA";       // 5, 10, 15 or 20
inline const std::string kCurrentHp = "cH";     // hearts at the next stage start
inline const std::string kWorld2Unlocked = "w2u";
inline const std::string kWorld3Unlocked = "w3u";
inline const std::string kLevelsPlayed = "lplyd";  // stages cleared since install
inline const std::string kRevCounter = "revc";     // stage starts since install
inline const std::string kRated = "rtd";           // 1: review prompt shown or rate chosen
inline const std::string kBootUps = "BU";          // launches that reached the main menu
inline const std::string kCounterScene = "cScene";  // stage starts since the last transition advert
inline const std::string kConsent = "gcg";          // 0 consent given (also absent), 1 refused
inline const std::string kJumpAssist = "JumpAssist";  // forgiving jumps: 0 on (also absent), 1 off
inline const std::string kLastChestOpen = "LCO";    // string: 100 ns ticks of the local clock, decimal

inline const std::string kLastChestOpenAbsent = "0";  // the default the "LCO" string is read with

enum class EntryType { Int, String };

struct StoredEntry {
  const std::string* key;
  EntryType type;
  const char* absent;  // the value read when the entry is absent, as text
};
// Every fixed entry above (stage score entries are composed, see StageScoreKey).
std::span<const StoredEntry> AllEntries();

// Stage score entry: "s" + build index of the world scene + "-" + stage identifier, e.g. "s2-3".
std::string StageScoreKey(int worldBuildIndex, int stageID);

// Values of a stage score entry besides the best star count 1 to 3.
constexpr int kScoreNotCleared = 0;
constexpr int kScoreSkipped = 4;

}  // namespace game::keys
