// What the stage camera's look at the ground costs per physics step, at its dearest: a hero running at full speed
// toward a ledge with lower ground past it, so the edge search runs its whole reach and the landing search its
// whole width; and the one ray under a falling hero. The ground is a stage's worth of tile colliders.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/camera/landing_probe.h"

namespace {

struct LedgeScene {
  engine::Runtime rt;
  game::LandingProbe probe;
  LedgeScene() {
    rt.layers.SetNames({"Default", "Ground"});
    rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    // 200 one-unit tiles: a floor at 0 up to x 100, then a floor 6 lower.
    for (int x = 0; x < 200; ++x) {
      engine::GameObject& tile = engine::CreateObject("Tile");
      tile.SetLayer(1);
      tile.transform().SetPosition(engine::Vec2{x + 0.5f, x < 100 ? -0.5f : -6.5f});
      tile.AddComponent<engine::BoxCollider>().SetSize({1, 1});
    }
    rt.Frame(0.02f);
    probe.ground = engine::LayerMask::Of(1);
  }
};

void BM_DropAheadRunningToALedge(benchmark::State& state) {
  LedgeScene scene;
  // The edge 7 units ahead: the search reaches it at the end of a full-speed reach (1.5 + 10.5 * 0.7).
  for (auto _ : state) benchmark::DoNotOptimize(scene.probe.DropAhead({93, 0}, 1, 8.85f));
}
BENCHMARK(BM_DropAheadRunningToALedge)->Unit(benchmark::kMicrosecond);

void BM_GroundBelowAFallingHero(benchmark::State& state) {
  LedgeScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.probe.GroundBelow({120, 8}));
}
BENCHMARK(BM_GroundBelowAFallingHero)->Unit(benchmark::kMicrosecond);

}  // namespace
