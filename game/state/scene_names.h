#pragma once
// Names of the scenes the game loads by name. Build indices come from the scene list in content/project.json:
// the splash first, then the menu and the three world scenes; the stage score keys use the world's index.
#include <string>

namespace game::scenes {

inline const std::string kMainMenu = "MainMenu";
inline const std::string kMountainWorld = "MountainWorld";
inline const std::string kDungeonWorld = "DungeonWorld";
inline const std::string kWinterWorld = "WinterWorld";

}  // namespace game::scenes
