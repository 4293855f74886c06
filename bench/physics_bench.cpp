// One physics step with 100 and 1,000 dynamic boxes on a ground: through the engine's components and PhysicsWorld,
// and the same scene built straight in Box2D. "Falling": the 200 steps after the boxes are dropped (every run goes
// through the same steps, so the two are compared on equal work); "Resting": steps once the stacks have settled
// and gone to sleep, where the adapter's own bookkeeping shows most.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kColumns = 100;
constexpr int kFallingSteps = 200;
constexpr int kSettleSteps = 1000;

// Box i stands in column i % 100, row i / 100, with a small gap above the one below.
b2Vec2 BoxPlace(int i) { return b2Vec2((i % kColumns) * 1.2f - kColumns * 0.6f, 1.0f + (i / kColumns) * 1.1f); }

struct AdapterScene {
  engine::Runtime rt;
  engine::PhysicsWorld& world;
  explicit AdapterScene(int boxes) : world(rt.AddSystem(std::make_unique<engine::PhysicsWorld>())) {
    engine::GameObject& ground = engine::CreateObject("ground");
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1});
    for (int i = 0; i < boxes; ++i) {
      engine::GameObject& box = engine::CreateObject("box");
      b2Vec2 p = BoxPlace(i);
      box.transform().SetPosition(engine::Vec2{p.x, p.y});
      box.AddComponent<engine::RigidBody>();
      box.AddComponent<engine::BoxCollider>();
    }
  }
  void Step() { world.AfterFixedUpdate(kStep); }
};

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  explicit RawScene(int boxes) {
    b2BodyDef groundDef;
    b2PolygonShape groundShape;
    groundShape.SetAsBox(100, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1;  // mass 1, as a RigidBody's default
    boxFixture.friction = 0.4f;
    for (int i = 0; i < boxes; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = BoxPlace(i);
      def.angularDamping = 0.05f;  // the RigidBody's default
      world.CreateBody(&def)->CreateFixture(&boxFixture);
    }
  }
  void Step() { world.Step(kStep, 8, 3); }
};

template <typename Scene>
void BM_Falling(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Scene>
void BM_Resting(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kSettleSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Falling<AdapterScene>)->Name("PhysicsStep/Falling/Adapter")->Arg(100)->Arg(1000)
    ->Iterations(kFallingSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Falling<RawScene>)->Name("PhysicsStep/Falling/RawBox2D")->Arg(100)->Arg(1000)
    ->Iterations(kFallingSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resting<AdapterScene>)->Name("PhysicsStep/Resting/Adapter")->Arg(100)->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resting<RawScene>)->Name("PhysicsStep/Resting/RawBox2D")->Arg(100)->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// 2,000 trigger zones laid over each other (water, fall zones, camera areas of a busy stage, many times over) with
// the hero standing in all of them: one frame of 1/60 s, its fixed steps and every contact callback; and the first
// frames, in which they all meet.
void AddZonesAndHero(int zones) {
  for (int i = 0; i < zones; ++i) {
    engine::GameObject& zone = engine::CreateObject("zone");
    zone.transform().SetPosition(engine::Vec2{(i % 10) * 0.1f, (i / 10 % 10) * 0.1f});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 4});
    box.SetTrigger(true);
  }
  engine::GameObject& hero = engine::CreateObject("hero");
  hero.transform().SetPosition(engine::Vec2{0.5f, 0.5f});
  hero.AddComponent<engine::RigidBody>().SetGravityScale(0);
  hero.AddComponent<engine::BoxCollider>();
}

void BM_OverlappingZones(benchmark::State& state) {
  engine::Runtime rt;
  rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
  AddZonesAndHero(static_cast<int>(state.range(0)));
  // The zones and the hero meet in the first steps; what is timed is play in the middle of them.
  for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60);
  for (auto _ : state) rt.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OverlappingZones)->Name("PhysicsFrame/OverlappingZones")->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_OverlappingZonesMeet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Runtime rt;
      rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
      AddZonesAndHero(static_cast<int>(state.range(0)));
      state.ResumeTiming();
      for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OverlappingZonesMeet)->Name("PhysicsFrame/OverlappingZonesMeet")->Arg(200)->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
