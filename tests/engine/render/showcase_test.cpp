// A small scene of the game's own content, loaded from scene text, drawn headless and saved as a PNG to look at:
// layered wrapping backgrounds, a tile ground, the hero, a coin, a beetle, sparks and a title. The checks tie the
// screen back to the art: a ground tile and the hero show their own texels where the camera puts them.
#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/render/font.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer_renderer.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [10, 5, -10],
   "components": [{"type": "Camera", "backgroundColor": [0.45, 0.7, 0.95, 1]}]},
  {"name": "Sky", "position": [10, -0.625, 1], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/bg_mountain_sky.json#main", "repeatX": true, "sortingOrder": -100}]},
  {"name": "Far", "position": [13, -0.625, 0.8], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/bg_mountain_far.json#main", "repeatX": true, "sortingOrder": -100}]},
  {"name": "Near", "position": [4, -0.625, 0.5], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/bg_mountain_near.json#main", "repeatX": true, "sortingOrder": -100}]},
  {"name": "Ground", "components": [{"type": "TileLayerRenderer", "tileset": "stages/tilesets/mountain.png",
     "columns": 8, "width": 20, "height": 3, "sortingOrder": -10, "tiles": [
       1, 2, 2, 2, 2, 2, 2, 2, 32, 2, 2, 2, 3, 0, 0, 1, 2, 2, 2, 2,
       9, 10, 10, 13, 10, 10, 10, 10, 10, 10, 10, 10, 11, 0, 0, 9, 10, 10, 10, 10,
       9, 10, 10, 10, 10, 10, 13, 10, 10, 10, 10, 10, 11, 0, 0, 9, 10, 10, 13, 10]}]},
  {"name": "Wendlefox", "position": [6, 3, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/hero.json#idle_0"}]},
  {"name": "Coin", "position": [9, 4.5, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/items.json#coin_0"}]},
  {"name": "Beetle", "position": [12, 3, 0], "scale": [-1, 1], "components": [
     {"type": "SpriteRenderer", "sprite": "sprites/enemies.json#walk_0"}]},
  {"name": "Sparks", "position": [9, 4.5, 0], "components": [
     {"type": "ParticleSystem", "burstCount": 24, "emissionRate": 0, "lifetime": 2, "startSpeedMin": 1,
      "startSpeedMax": 3, "gravity": [0, -2], "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.5, 0.1, 0.2],
      "startSize": 0.125, "endSize": 0.0625, "playOnAwake": true}]}
]})";

class ShowcaseTest : public RenderScene {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    camera->gameObject().SetActive(false);  // the scene brings its own
    auto scene = rt.loader.PrepareSceneText("Showcase", "scenes/Showcase.json", kScene);
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
  }
};

TEST_F(ShowcaseTest, ContentSceneDrawsItsArtWhereTheCameraPutsIt) {
  const engine::Font* font = rt.assets.Get<engine::Font>("system:DejaVuSans-Bold");
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) {
    engine::TextStyle title;
    title.size = 28;
    title.align = engine::TextAlign::Center;
    title.outline = 2;
    title.outlineColor = {0.15f, 0.1f, 0.3f, 1};
    ctx.DrawText(*font, "Pokko's World", {320, 12}, title);
  });
  for (int i = 0; i < 20; ++i) rt.Frame(1.0f / 60);  // the sparks fly out
  Picture p = Shoot();
  std::filesystem::path keep = std::filesystem::path(::testing::TempDir()) / "pokko_render/showcase.png";
  gfx->RequestScreenshot(keep);
  rt.Frame(1.0f / 60);
  std::printf("showcase picture: %s\n", keep.c_str());

  // Camera at (10, 5): world x = 10 + (sx - 320) / 32, y = 5 - (sy - 180) / 32; art pixels are 2x2 screen pixels.
  auto* ground = rt.objects.Find("Ground")->GetComponent<engine::TileLayerRenderer>();
  const engine::Texture* tiles = ground->tileset;
  // Column 4, row 0 is grass_top (tile index 1: the second 16x16 cell of the sheet's first row); its top-left
  // corner is at world (4, 3), screen (128, 244).
  for (auto [tx, ty] : {std::pair{3, 5}, {8, 8}, {12, 14}}) {
    uint32_t texel = tiles->PixelAt(16 + tx, ty);
    if ((texel & 0xFF) != 0xFF) continue;
    EXPECT_EQ(p.At(128 + 2 * tx, 244 + 2 * ty), texel) << tx << "," << ty;
  }
  // The hero stands at (6, 3) with its pivot at the bottom middle: a 48x48 picture from (168, 196).
  const auto* hero = rt.objects.Find("Wendlefox")->GetComponent<engine::SpriteRenderer>()->sprite;
  int checked = 0;
  for (int ty = 4; ty < 24; ty += 3)
    for (int tx = 4; tx < 20; tx += 3) {
      uint32_t texel = hero->texture->PixelAt(static_cast<int>(hero->rect.x) + tx, static_cast<int>(hero->rect.y) + ty);
      if ((texel & 0xFF) != 0xFF) continue;
      EXPECT_EQ(p.At(168 + 2 * tx + 1, 196 + 2 * ty + 1), texel) << tx << "," << ty;
      ++checked;
    }
  EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace render_test
