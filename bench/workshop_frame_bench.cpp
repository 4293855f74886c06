// One frame of logic and physics (no picture, no sound) of the Workshop, where every level mechanism stands: the
// hero riding its platform, rotors turning, blocks, stompers, icicles, an ice block and a chest waiting. A second
// run adds forty more beyond its end, each set off by something landing on it or walking into it: stompers that
// drop and climb back, platforms that travel with a rider, blocks that fall, chests whose coins pop and settle.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/hazards/move_plattform.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kGroundTop = 3;  // the top of the Workshop's ground, world units

bool StartWorkshop(engine::Runtime& rt) {
  rt.LoadProject();
  rt.AddSystem(std::make_unique<engine::Input>());
  game::AddPlaySystems(rt);
  rt.scenes.LoadSceneNow("Workshop");
  rt.Frame(kFrame);
  return engine::FindObject("Wendlefox") != nullptr;
}

// Something tagged as the hero that sets mechanisms off where it stands, without the hero's controls.
void Rider(engine::Vec2 at) {
  engine::GameObject& go = engine::CreateObject("Rider");
  go.SetTag("Player");
  go.transform().SetPosition(at);
  go.AddComponent<engine::RigidBody>().SetMass(1);
  go.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.2f});
}

// Ten of each along the ground from x = 100 on, over a floor of their own.
void Busy(engine::Runtime& rt) {
  engine::GameObject& floor = engine::CreateObject("Floor");
  floor.SetTag("Ground");
  floor.SetLayer(rt.layers.NameToLayer("Ground"));
  floor.transform().SetPosition(engine::Vec2{260, kGroundTop - 0.5f});
  floor.AddComponent<engine::BoxCollider>().SetSize({320, 1});
  for (int i = 0; i < 10; ++i) {
    const float x = 110 + 30.0f * static_cast<float>(i);
    engine::Instantiate(rt.loader.Prefab("Stomper"), engine::Vec3{x, kGroundTop + 4, 0});
    Rider({x, kGroundTop + 0.6f});
    engine::GameObject& platform = engine::Instantiate(rt.loader.Prefab("MovingPlatform"), engine::Vec3{x + 8, kGroundTop + 3, 0});
    engine::GameObject& target = engine::Instantiate(rt.loader.Prefab("Waypoint"), engine::Vec3{x + 14, kGroundTop + 5, 0});
    platform.GetComponent<game::MovePlattform>()->checkpoints = &target;
    Rider({x + 8, kGroundTop + 4});
    engine::Instantiate(rt.loader.Prefab("FallingBlock"), engine::Vec3{x + 18, kGroundTop + 2, 0});
    Rider({x + 18, kGroundTop + 3.7f});
    engine::Instantiate(rt.loader.Prefab("Chest"), engine::Vec3{x + 24, kGroundTop, 0});
    Rider({x + 24, kGroundTop + 0.6f});
  }
}

void RunFrames(benchmark::State& state, engine::Runtime& rt) {
  for (int i = 0; i < 60; ++i) rt.Frame(kFrame);
  for (auto _ : state) rt.Frame(kFrame);
  state.counters["objects"] = static_cast<double>(rt.objects.liveCount());
}

void BM_WorkshopLogicFrame(benchmark::State& state) {
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  if (!StartWorkshop(rt)) {
    state.SkipWithError("the Workshop has no hero");
    return;
  }
  RunFrames(state, rt);
  game::ResetSharedState();
}
BENCHMARK(BM_WorkshopLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyWorkshopLogicFrame(benchmark::State& state) {
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  if (!StartWorkshop(rt)) {
    state.SkipWithError("the Workshop has no hero");
    return;
  }
  Busy(rt);
  RunFrames(state, rt);
  game::ResetSharedState();
}
BENCHMARK(BM_BusyWorkshopLogicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
