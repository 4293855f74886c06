#pragma once
// Plays a stage's three-star run headless through the real game, exactly as the run table does, and keeps what
// the rules read: every take-off and landing with the view the camera showed at take-off, the first use of each
// move, the moment the exit is reached, and the camera's bounds and HUD band. The game's camera is the one the
// game has, so the lint follows every change to it.
#include <string>

#include "stage_lint.h"

namespace stage_lint {

RunRecord RecordRun(const std::string& contentDir, const std::string& world, int stage, const std::string& replay);

}  // namespace stage_lint
