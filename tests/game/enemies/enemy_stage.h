#pragma once
// A small stage for the enemies and the hero's attacks: the contacts stage (real physics without gravity, real
// templates, recorded sounds) with the game's layer rules and a way to lay solid ground and walls.
#include <string>

#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "game/state/play_setup.h"
#include "tests/game/player/contacts_stage.h"

namespace game::testing {

class EnemyStage : public ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    ApplyLayerRules(*physics, rt.layers);
  }
  // Solid ground (tag and layer "Ground") with its top edge at `top`, from `left` to `right`.
  engine::GameObject& Ground(float left, float right, float top, float depth = 1) {
    engine::GameObject& go = engine::CreateObject("Ground");
    go.SetTag("Ground");
    go.SetLayer(rt.layers.NameToLayer("Ground"));
    go.transform().SetPosition(engine::Vec2{(left + right) / 2, top - depth / 2});
    go.AddComponent<engine::BoxCollider>().SetSize({right - left, depth});
    return go;
  }
  engine::GameObject* Named(const std::string& name) const { return engine::FindObject(name); }
};

}  // namespace game::testing
