// The loading work of a stage start: from the request to load a world scene with its stage to the first frame
// of play (the frames of the background load, the reading and the build of the stage and its first frame), without
// the loading screen's designed waits. Cold: a fresh game whose assets are not read yet, as when a stage is chosen
// in the menu for the first time; after the menu: the first stage start of a launch, after two seconds of menu;
// warm: the world scene loaded again, as the next stage and a restart do. Only the stage played is read.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "game/hud/hud_script.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/play_setup.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Game {
  Game() : rt(POKKO_TEST_CONTENT_DIR) {
    game::RegisterAll();
    game::ResetSharedState();
    rt.LoadProject();
    auto& graphics = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = true}));
    rt.AddSystem(std::make_unique<engine::Input>()).ListenTo(graphics);
    game::AddPlaySystems(rt);
    rt.scenes.LoadSceneNow("Splash");
    rt.Frame(kFrame);
    game::GameMaster::stageID = 1;
  }
  ~Game() { game::ResetSharedState(); }
  // Frames from the request until the stage has played its first frame; returns the number of frames.
  int LoadStage() {
    auto load = rt.scenes.LoadSceneAsync("MountainWorld");
    int frames = 0;
    while (!load->isDone) {
      rt.Frame(kFrame);
      ++frames;
    }
    rt.Frame(kFrame);  // the first frame of play: the stage's components start
    return frames + 1;
  }
  engine::Runtime rt;
};

void BM_StageLoadCold(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    state.ResumeTiming();
    frames = game->LoadStage();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StageLoadCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StageLoadAfterMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    game->rt.scenes.LoadSceneNow("MainMenu");
    for (int i = 0; i < 120; ++i) game->rt.Frame(kFrame);  // two seconds of menu
    state.ResumeTiming();
    frames = game->LoadStage();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StageLoadAfterMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StageLoadWarm(benchmark::State& state) {
  Game game;
  game.LoadStage();
  int frames = 0;
  for (auto _ : state) frames = game.LoadStage();
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StageLoadWarm)->Unit(benchmark::kMillisecond);

}  // namespace
