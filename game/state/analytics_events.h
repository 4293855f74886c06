#pragma once
// The game's one analytics event, reported at boot, and the names of its values.
#include <string>

namespace game::events {

inline const std::string kGameStarted = "GameStarted";
inline const std::string kLevelsPlayed = "Levels Played";
inline const std::string kNrOfSessions = "Nr of Sessions";
inline const std::string kMaxHp = "Max Hp";
inline const std::string kMaxAmmo = "Max Ammo";
inline const std::string kTotalCoins = "Total Coins";

}  // namespace game::events
