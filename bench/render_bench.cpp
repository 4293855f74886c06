// Drawing with the software renderer, headless: many sprites, a stage-sized tile layer, and labels of text.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer_renderer.h"

namespace {

struct Scene {
  engine::Runtime rt{POKKO_TEST_CONTENT_DIR};
  engine::Graphics& gfx = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = true}));
  Scene() {
    auto& cam = rt.objects.Create("Main Camera");
    cam.transform().SetPosition(engine::Vec3{0, 0, -10});
    cam.AddComponent<engine::Camera>();
  }
};

// Hero frames spread over the view (and a little beyond it), in a few sorting orders and depths.
void BM_DrawSprites(benchmark::State& state) {
  Scene s;
  const char* frames[] = {"idle_0", "run_1", "run_3", "jump", "fall", "flip_2"};
  for (int i = 0; i < state.range(0); ++i) {
    auto& go = s.rt.objects.Create("sprite");
    go.transform().SetPosition(engine::Vec3{-11 + (i * 7 % 220) / 10.0f, -6 + (i * 13 % 120) / 10.0f, (i % 5) * 0.1f});
    if (i % 3 == 0) go.transform().SetLocalScale(engine::Vec3{-1, 1, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = s.rt.assets.Get<engine::Sprite>(std::string("sprites/hero.json#") + frames[i % 6]);
    r.sortingOrder = i % 4;
  }
  for (auto _ : state) s.gfx.Render();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSprites)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// A 200 x 30 stage layer full of tiles, the camera somewhere in the middle.
void BM_DrawTileStage(benchmark::State& state) {
  Scene s;
  auto& go = s.rt.objects.Create("Tiles");
  auto& layer = go.AddComponent<engine::TileLayerRenderer>();
  layer.tileset = s.rt.assets.Get<engine::Texture>("stages/tilesets/mountain.png");
  layer.columns = 8;
  layer.width = 200;
  layer.height = 30;
  for (int i = 0; i < 200 * 30; ++i) layer.tiles.push_back(1 + i % 32);
  engine::Camera::Main()->transform().SetPosition(engine::Vec3{100, 15, -10});
  for (auto _ : state) s.gfx.Render();
  state.counters["tiles"] = layer.lastDrawnTiles();
}
BENCHMARK(BM_DrawTileStage)->Unit(benchmark::kMillisecond);

// Twenty outlined labels, the same strings every frame (cached) or a new string every frame (made again).
void BM_DrawText(benchmark::State& state) {
  Scene s;
  const engine::Font* font = s.rt.assets.Get<engine::Font>("system:DejaVuSans-Bold");
  bool changing = state.range(0) != 0;
  long frame = 0;
  s.gfx.AddScreenPass(0, [&](engine::RenderContext& ctx) {
    engine::TextStyle style;
    style.outline = 1;
    for (int i = 0; i < 20; ++i)
      ctx.DrawText(*font, "Coins " + std::to_string(changing ? frame * 20 + i : i), {10, 10 + i * 16.0f}, style);
  });
  for (auto _ : state) {
    s.gfx.Render();
    ++frame;
  }
}
BENCHMARK(BM_DrawText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
