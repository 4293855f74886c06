#pragma once
// A small stage for the hero's contacts, the pickups and the mechanisms: the real physics (without gravity, so
// that things stay where a test puts them), sounds recorded instead of played, the animators stepping, and the
// game's real templates from the content folder. A frame of 0.02 s runs exactly one physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"

namespace game::testing {

class ContactsStage : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  ContactsStage() : rt(POKKO_TEST_CONTENT_DIR) {}

  void SetUp() override {
    ResetShared();
    RegisterAll();
    rt.LoadProject();
    physics = &rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    physics->SetGravity({0, 0});
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
    rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
  }
  void TearDown() override { ResetShared(); }

  static void ResetShared() {
    WF_Controlls::ResetStatics();
    CameraFollow::ResetStatics();
    GameMaster::ResetStatics();
    HUDScript::ResetStatics();
    GameMaster::maxHp = 3;
    GameMaster::currentHp = 3;
    GameMaster::maxAmmo = 20;
  }

  // A copy of the template prefabs/<name>.json standing at `at`.
  engine::GameObject& Spawn(const std::string& prefab, engine::Vec2 at) {
    return engine::Instantiate(rt.loader.Prefab(prefab), engine::Vec3{at});
  }
  // The hero from his template, his feet at `feet`.
  WF_Controlls& Hero(engine::Vec2 feet = {0, 0}) {
    WF_Controlls& hero = *Spawn("Wendlefox", feet).GetComponent<WF_Controlls>();
    body = hero.rb2d;
    return hero;
  }
  // A trigger rectangle tagged `tag` with no body of its own.
  engine::GameObject& Zone(const std::string& tag, engine::Vec2 centre, engine::Vec2 size = {3, 3}) {
    engine::GameObject& go = engine::CreateObject("Zone " + tag);
    go.SetTag(tag);
    go.SetLayer(rt.layers.NameToLayer("Trigger"));
    go.transform().SetPosition(centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return go;
  }
  // Something that moves (a body of its own) and touches what it overlaps with a small trigger: a stone, a hand.
  engine::GameObject& Toucher(const std::string& tag, engine::Vec2 centre, engine::Vec2 size = {0.5f, 0.5f}) {
    engine::GameObject& go = Zone(tag, centre, size);
    go.AddComponent<engine::RigidBody>();
    return go;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  // Runs frames until `seconds` of game time have passed since now (at time scale 1).
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
  int Played(const std::string& clip) const { return sounds->CountOf(clip); }

  engine::Runtime rt;
  engine::PhysicsWorld* physics = nullptr;
  engine::RecordingAudioBackend* sounds = nullptr;
  engine::RigidBody* body = nullptr;  // the hero's
};

}  // namespace game::testing
