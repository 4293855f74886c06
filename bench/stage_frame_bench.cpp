// One whole frame of the first Mountain stage as the player sees it: input, UI, physics, animators, the HUD and
// drawing the picture with the software renderer (the slowest the game ever draws), no sound.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace {

void BM_StageFrame(benchmark::State& state) {
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  rt.LoadProject();
  auto& graphics = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = true}));
  rt.AddSystem(std::make_unique<engine::Input>()).ListenTo(graphics);
  game::AddPlaySystems(rt);
  rt.scenes.LoadSceneNow("Splash");
  if (!game::LaunchStage("Mountain", 1)) {
    state.SkipWithError("no game master to start the stage");
    return;
  }
  rt.Frame(0);
  for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60);  // past the fade-in and the hearts filling
  for (auto _ : state) rt.Frame(1.0f / 60);
  state.counters["objects"] = static_cast<double>(rt.objects.liveCount());
  game::ResetSharedState();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
