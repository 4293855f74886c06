/*
 * Fits a runtime out for play with its UI, physics and animator systems, and separately resets the
 * class-level state shared between components. The layer rules go by name, so the runtime's layers
 * must be filled before AddPlaySystems runs.
 */
#include "game/state/play_setup.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/hud/level_scores.h"
#include "game/menu/main_menu.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"
#include "game/state/layer_names.h"

namespace game {

void AddPlaySystems(engine::Runtime& rt) {
  rt.AddSystem(std::make_unique<engine::UISystem>());
  engine::PhysicsWorld& physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
  physics.SetGravity(WF_Controlls::kStageGravity);
  ApplyLayerRules(physics, rt.layers);
  rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
}

void ApplyLayerRules(engine::PhysicsWorld& physics, const engine::Layers& layers) {
  // Each layer here meets only the ones listed for it.
  auto meetsOnly = [&](const std::string& name, std::initializer_list<int> partners) {
    const int layer = layers.NameToLayer(name);
    // An unknown layer gets no rule; an unknown partner, being negative, matches no index below
    // and spares nothing.
    if (layer < 0) return;
    // Pairs are only switched off, so a listed partner keeps its earlier setting. `other` also
    // reaches the layer itself: EnemyBody isn't its own partner, so enemies pass through each
    // other.
    for (int other = 0; other < engine::Layers::kMax; ++other)
      if (std::find(partners.begin(), partners.end(), other) == partners.end()) physics.SetLayersCollide(layer, other, false);
  };
  meetsOnly(layers::kEnemyBody, {layers.NameToLayer(layers::kGround), layers.NameToLayer(layers::kBox)});
  meetsOnly(layers::kStoneTarget, {layers.NameToLayer(layers::kProjectile)});
}

// Fields of a live GameMaster object, such as worldID and canContinue, keep their values.
void ResetSharedState() {
  GameMaster::ResetStatics();
  HUDScript::ResetStatics();
  LevelScores::ResetStatics();
  WF_Controlls::ResetStatics();
  CameraFollow::ResetStatics();
  MainMenu::ResetStatics();
}

}  // namespace game
