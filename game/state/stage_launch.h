#pragma once
// Starting straight in a stage (the command line's --stage): the game master takes the world and stage as a stage
// button would set them, and the world scene loads at the end of the frame.
#include <string>

namespace engine {
struct TiledMapAsset;
}

namespace game {

// Returns false when there is no game master to carry the choice (the first scene did not make one) or the world
// is not one of the game's.
bool LaunchStage(const std::string& worldID, int stageID);

// After the world scene has loaded: whether its stage loader switched a stage on.
bool StageIsRunning();

// The map of the stage the stage loader switched on, or null when none runs.
const engine::TiledMapAsset* RunningStageMap();

}  // namespace game
