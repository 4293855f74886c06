#include "game/state/play_setup.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/hud/level_scores.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"

namespace game {

void AddPlaySystems(engine::Runtime& rt) {
  rt.AddSystem(std::make_unique<engine::UISystem>());
  rt.AddSystem(std::make_unique<engine::PhysicsWorld>()).SetGravity(WF_Controlls::kStageGravity);
  rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
}

void ResetSharedState() {
  GameMaster::ResetStatics();
  HUDScript::ResetStatics();
  LevelScores::ResetStatics();
  WF_Controlls::ResetStatics();
  CameraFollow::ResetStatics();
}

}  // namespace game
