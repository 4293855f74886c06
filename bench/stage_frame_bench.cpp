// One frame of the game as the player sees it: input, UI, physics, animators, the HUD and (unless left out) the
// picture with the software renderer (the slowest the game ever draws), no sound. Each scene is measured three
// ways, so the cost of drawing stands beside the cost of the game itself:
//   logic   - the frame without drawing, as headless replays run it (only the overlay pass's game code runs)
//   game    - drawn at the game's own 640x360
//   window  - drawn for a 1280x720 window: one picture at 640x360 scaled once, text at the window's resolution
// Counters: objects alive, and the GPU copies the software renderer keeps (pre-enlarged and mirrored ones apart).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace {

enum class Drawing { Logic, Game, Window };

// Starts in Mountain 1 (as --stage Mountain:1) or in a scene of the scene list (as --scene NAME).
bool Start(engine::Runtime& rt, const std::string& scene) {
  if (scene != "Mountain:1") {
    rt.scenes.LoadSceneNow(scene);
    return true;
  }
  rt.scenes.LoadSceneNow("Splash");
  if (!game::LaunchStage("Mountain", 1)) return false;
  rt.Frame(0);
  return game::StageIsRunning();
}

void BM_Frame(benchmark::State& state, const std::string& scene, Drawing drawing) {
  game::RegisterAll();
  game::ResetSharedState();
  {
    engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
    rt.LoadProject();
    engine::WindowOptions window{.headless = true};
    if (drawing == Drawing::Window) {
      window.width = 1280;
      window.height = 720;
    }
    auto& graphics = rt.AddSystem(std::make_unique<engine::Graphics>(window));
    graphics.SetDrawOnlyCapturedFrames(drawing == Drawing::Logic);
    rt.AddSystem(std::make_unique<engine::Input>()).ListenTo(graphics);
    game::AddPlaySystems(rt);
    if (!Start(rt, scene)) {
      state.SkipWithError("the scene did not start");
      return;
    }
    for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60);  // past the fade-in and the hearts filling
    for (auto _ : state) rt.Frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(rt.objects.liveCount());
    engine::Texture::GpuCopyBytes copies = engine::Texture::GpuCopySizes();
    state.counters["copies_kB"] = static_cast<double>(copies.plain) / 1024;
    state.counters["enlarged_kB"] = static_cast<double>(copies.enlargedOrMirrored) / 1024;
  }
  game::ResetSharedState();
}
BENCHMARK_CAPTURE(BM_Frame, Mountain1_logic, std::string("Mountain:1"), Drawing::Logic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Mountain1_game, std::string("Mountain:1"), Drawing::Game)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Mountain1_window, std::string("Mountain:1"), Drawing::Window)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_logic, std::string("Bestiary"), Drawing::Logic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_game, std::string("Bestiary"), Drawing::Game)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_window, std::string("Bestiary"), Drawing::Window)->Unit(benchmark::kMicrosecond);

}  // namespace
