// One frame of the game as the player sees it: input, UI, physics, animators, the HUD and (unless left out) the
// picture, no sound. Each scene is measured four ways, so the cost of drawing stands beside the cost of the game:
//   logic   - the frame without drawing, as headless replays run it (only the overlay pass's game code runs)
//   game    - drawn with the software renderer at the game's own 640x360
//   window  - drawn with the software renderer for a 1280x720 window: one picture at 640x360 scaled once, text at
//             the window's resolution
//   gl      - the same 1280x720 frame with SDL's OpenGL renderer under SDL's offscreen driver (Mesa's llvmpipe where
//             there is no GPU: the rasteriser's threads count, so its time is the whole process's CPU time)
// Counters per frame: draws (renderer calls), px (pixels written, at the window's resolution where drawn on the
// window), blend_px (those blended); objects alive, and the GPU copies the software renderer keeps (pre-enlarged
// and mirrored ones apart).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace {

enum class Drawing { Logic, Game, Window, Gl };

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
    engine::LogCapture quiet;  // the stage's log lines would break up the table
    engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
    rt.LoadProject();
    engine::WindowOptions window{.headless = true};
    if (drawing == Drawing::Window || drawing == Drawing::Gl) {
      window.width = 1280;
      window.height = 720;
    }
    if (drawing == Drawing::Gl) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      window.renderer = engine::RendererChoice{engine::RendererChoice::Kind::Gpu, "measured"};
    }
    std::unique_ptr<engine::Graphics> made;
    try {
      made = std::make_unique<engine::Graphics>(window);
    } catch (const std::runtime_error& e) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      state.SkipWithError(e.what());
      return;
    }
    if (drawing == Drawing::Gl && made->window().rendererName() != "opengl") {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      state.SkipWithError(("no OpenGL renderer here: " + made->window().rendererName()).c_str());
      return;
    }
    auto& graphics = rt.AddSystem(std::move(made));
    graphics.SetDrawOnlyCapturedFrames(drawing == Drawing::Logic);
    rt.AddSystem(std::make_unique<engine::Input>()).ListenTo(graphics);
    game::AddPlaySystems(rt);
    if (!Start(rt, scene)) {
      state.SkipWithError("the scene did not start");
      return;
    }
    for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60);  // past the fade-in and the hearts filling
    for (auto _ : state) rt.Frame(1.0f / 60);
    const engine::RenderContext::DrawCounts& counts = graphics.context().counts();
    state.counters["draws"] = static_cast<double>(counts.calls);
    state.counters["px"] = counts.pixels;
    state.counters["blend_px"] = counts.blendedPixels;
    state.counters["objects"] = static_cast<double>(rt.objects.liveCount());
    engine::Texture::GpuCopyBytes copies = engine::Texture::GpuCopySizes();
    state.counters["copies_kB"] = static_cast<double>(copies.plain) / 1024;
    state.counters["enlarged_kB"] = static_cast<double>(copies.enlargedOrMirrored) / 1024;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  game::ResetSharedState();
}
BENCHMARK_CAPTURE(BM_Frame, Mountain1_logic, std::string("Mountain:1"), Drawing::Logic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Mountain1_game, std::string("Mountain:1"), Drawing::Game)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Mountain1_window, std::string("Mountain:1"), Drawing::Window)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Mountain1_gl, std::string("Mountain:1"), Drawing::Gl)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Frame, Bestiary_logic, std::string("Bestiary"), Drawing::Logic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_game, std::string("Bestiary"), Drawing::Game)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_window, std::string("Bestiary"), Drawing::Window)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Bestiary_gl, std::string("Bestiary"), Drawing::Gl)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
