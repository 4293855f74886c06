// One frame of the runtime with many objects, each carrying a trivial behaviour.
#include <benchmark/benchmark.h>

#include "engine/core/api.h"
#include "engine/core/runtime.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += engine::Time().deltaTime; }
  void FixedUpdate() override { angle -= 0.001f; }
};

void BM_FrameWithTrivialBehaviours(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < state.range(0); ++i) engine::CreateObject("o").AddComponent<Spinner>();
  for (auto _ : state) rt.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTrivialBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
