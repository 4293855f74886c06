/*
 * Builds the table of fixed store entries and composes the keys of the stage score entries, which
 * the table does not list.
 */
#include "game/state/store_keys.h"

#include <vector>

namespace game::keys {

std::span<const StoredEntry> AllEntries() {
  // Static, because the returned span only views this vector.
  static const std::vector<StoredEntry> all = {
      {&kSoundOn, EntryType::Int, "0"},        {&kMusicOn, EntryType::Int, "0"},
      {&kTotalCoins, EntryType::Int, "0"},     {&kTotalAmmo, EntryType::Int, "0"},
      {&kMaxHp, EntryType::Int, "0"},          {&kMaxAmmo, EntryType::Int, "0"},
      {&kCurrentHp, EntryType::Int, "0"},      {&kWorld2Unlocked, EntryType::Int, "0"},
      {&kWorld3Unlocked, EntryType::Int, "0"}, {&kLevelsPlayed, EntryType::Int, "0"},
      {&kRevCounter, EntryType::Int, "0"},     {&kRated, EntryType::Int, "0"},
      {&kBootUps, EntryType::Int, "0"},        {&kCounterScene, EntryType::Int, "0"},
      {&kConsent, EntryType::Int, "0"},        {&kJumpAssist, EntryType::Int, "0"},
      {&kLastChestOpen, EntryType::String, kLastChestOpenAbsent.c_str()},
  };
  return all;
}

// The dash keeps the two numbers apart: world 1 stage 12 gives "s1-12" and world 11 stage 2 gives
// "s11-2", where bare digits would give "s112" for both.
std::string StageScoreKey(int worldBuildIndex, int stageID) {
  return "s" + std::to_string(worldBuildIndex) + "-" + std::to_string(stageID);
}

}  // namespace game::keys
