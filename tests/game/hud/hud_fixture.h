#pragma once
// The HUD tests' stage: a booted "GameMaster" with its advert scheduler, a hero, and the real HUD template.
// No animator system runs, so a trigger the HUD sets stays set and a test can see when it was set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/store/memory_store.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/services/ad_master.h"
#include "game/state/game_master.h"
#include "tests/game/services/fake_adverts.h"

namespace hud_test {

using game::AdMaster;
using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

constexpr float kFrame = 1.0f / 60;

// A store that remembers the order of its integer writes; with `refuse` set, none lands (a busy or full disk).
class WriteLog : public engine::MemoryStore {
 public:
  bool Write(const std::vector<engine::StoreWrite>& writes) override {
    for (const auto& w : writes)
      if (std::holds_alternative<int>(w.value)) keys.push_back(w.key);
    return !refuse && MemoryStore::Write(writes);
  }
  std::vector<std::string> keys;
  bool refuse = false;
};

inline void ResetShared() {
  GameMaster::ResetStatics();
  HUDScript::ResetStatics();
  WF_Controlls::ResetStatics();
  game::CameraFollow::ResetStatics();
}

class HudTest : public ::testing::Test {
 protected:
  HudTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  void SetUp() override {
    game::RegisterAll();
    ResetShared();
    rt.LoadProject();
    auto log = std::make_unique<WriteLog>();
    store = log.get();
    rt.SetStore(std::move(log));
    rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    rt.AddSystem(std::make_unique<engine::Input>());
  }
  void TearDown() override { ResetShared(); }

  // The persistent "GameMaster" with its advert scheduler, booted as at launch; its boot writes are forgotten.
  void Boot() {
    engine::GameObject& master = engine::CreateObject("GameMaster");
    gm = &master.AddComponent<GameMaster>();
    ad = &master.AddComponent<AdMaster>();
    rt.Frame(kFrame);
    store->keys.clear();
  }
  // A stage: the hero with `health` hearts and the HUD template. The HUD starts in the next frame.
  void MakeStage(int health = 3) {
    hero = &engine::CreateObject("Wendlefox").AddComponent<WF_Controlls>();
    hero->health = health;
    hud = engine::Instantiate(rt.loader.Prefab("HUDandMenus"), {}).GetComponent<HUDScript>();
    ASSERT_NE(hud, nullptr);
    hero->hudScript = hud;
  }
  void StartStage(int health = 3) {
    Boot();
    MakeStage(health);
    rt.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  static bool Shown(const engine::ObjectRef& object) { return object.Get() && object.Get()->activeSelf(); }
  static bool Triggered(const engine::Ref<engine::Animator>& a, const std::string& trigger) {
    return a.Get() && a.Get()->GetTrigger(trigger);
  }

  engine::Runtime rt;
  services_test::FakeAdverts ads;  // the advert networks, whose readiness the scheduler reads every frame
  WriteLog* store = nullptr;
  GameMaster* gm = nullptr;
  AdMaster* ad = nullptr;
  WF_Controlls* hero = nullptr;
  HUDScript* hud = nullptr;
};

}  // namespace hud_test
