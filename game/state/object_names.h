#pragma once
// Names of the scene objects that components look up at run time (the first active object with that exact name;
// the persistent "GameMaster" object is found from every scene).
#include <string>

namespace game::objects {

// Persistent: the game master, the advert scheduler, the screen fader and the music player.
inline const std::string kGameMaster = "GameMaster";
// The in-level HUD carrying HUDScript.
inline const std::string kHudAndMenus = "HUDandMenus";
// The hero carrying WF_Controlls.
inline const std::string kWendlefox = "Wendlefox";
// The world scene's stage loader carrying StageLoader.
inline const std::string kStageLoader = "StageLoader";
// The camera carrying CameraFollow.
inline const std::string kMainCamera = "Main Camera";

}  // namespace game::objects
