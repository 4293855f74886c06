// One frame of logic and physics (no picture, no sound) of the first Mountain stage as it is, and of the same
// stage crowded with fighting: 40 enemies of every kind along its ground, 10 fire dispensers spitting fireballs,
// and 20 slingshot stones in flight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/player/ss_stone_script.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kGroundTop = 6;  // the top of Mountain 1's meadow, world units
// Flat stretches of Mountain 1's meadow between its hills, banks and gaps, in world units.
constexpr float kGround[][2] = {{1, 15}, {31, 39}, {67, 85}, {140, 159}, {206, 237}};

bool StartMountain1(engine::Runtime& rt) {
  rt.LoadProject();
  rt.AddSystem(std::make_unique<engine::Input>());
  game::AddPlaySystems(rt);
  rt.scenes.LoadSceneNow("Splash");
  if (!game::LaunchStage("Mountain", 1)) return false;
  rt.Frame(0);
  return true;
}

// The i-th of n evenly spread places along the ground.
engine::Vec3 OnGround(int i, int n) {
  float total = 0;
  for (const auto& s : kGround) total += s[1] - s[0];
  float at = total * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
  for (const auto& s : kGround) {
    if (at <= s[1] - s[0]) return engine::Vec3{s[0] + at, kGroundTop, 0};
    at -= s[1] - s[0];
  }
  return engine::Vec3{kGround[0][0], kGroundTop, 0};
}

void Crowd(engine::Runtime& rt) {
  const char* kinds[] = {"Walker", "Bee", "FireSpitter", "SwordEnemy"};
  for (int i = 0; i < 40; ++i) {
    engine::Vec3 at = OnGround(i, 40);
    if (i % 4 == 1) at.y += 3;  // bees fly
    engine::Instantiate(rt.loader.Prefab(kinds[i % 4]), at);
  }
  for (int i = 0; i < 10; ++i) engine::Instantiate(rt.loader.Prefab("FireDispenser"), OnGround(i, 10) + engine::Vec3{0.5f, 0, 0});
  // Stones flying above everything, so they stay in flight for the whole run.
  for (int i = 0; i < 20; ++i) {
    engine::GameObject& stone = engine::CreateObject("Stone");
    stone.SetTag("projectile");
    stone.SetLayer(rt.layers.NameToLayer("Projectile"));
    stone.SetActive(false);
    stone.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& script = stone.AddComponent<game::ssStoneScript>();
    script.origin = engine::Vec3{static_cast<float>(i * 6), 40, 0};
    stone.SetActive(true);
  }
}

void RunFrames(benchmark::State& state, engine::Runtime& rt) {
  for (int i = 0; i < 180; ++i) rt.Frame(kFrame);  // past the fade-in; dispensers have fired
  for (auto _ : state) rt.Frame(kFrame);
  state.counters["objects"] = static_cast<double>(rt.objects.liveCount());
}

void BM_Mountain1LogicFrame(benchmark::State& state) {
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  if (!StartMountain1(rt)) {
    state.SkipWithError("no game master to start the stage");
    return;
  }
  RunFrames(state, rt);
  game::ResetSharedState();
}
BENCHMARK(BM_Mountain1LogicFrame)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) {
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  if (!StartMountain1(rt)) {
    state.SkipWithError("no game master to start the stage");
    return;
  }
  Crowd(rt);
  RunFrames(state, rt);
  game::ResetSharedState();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
