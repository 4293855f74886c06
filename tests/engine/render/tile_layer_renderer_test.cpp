// Tile layers: the right tile in the right cell, nothing for empty cells, and only the tiles in view drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera_view.h"
#include "engine/render/tile_layer_renderer.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

class TileLayerRendererTest : public RenderScene {
 protected:
  // A tileset of three 2x2 tiles in a row with one pixel between them: red, green, blue. 2 pixels per unit, so
  // each tile is one unit.
  engine::TileLayerRenderer& AddLayer(int width, int height, std::vector<int> tiles) {
    std::vector<uint32_t> px(8 * 2, 0);
    const uint32_t colours[] = {kRed, kGreen, kBlue};
    for (int t = 0; t < 3; ++t)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) px[y * 8 + t * 3 + x] = colours[t];
    tileset_ = engine::Texture::FromPixels(8, 2, px);
    auto& go = rt.objects.Create("Tiles");
    auto& layer = go.AddComponent<engine::TileLayerRenderer>();
    layer.tileset = tileset_.get();
    layer.tileWidth = layer.tileHeight = 2;
    layer.spacing = 1;
    layer.columns = 3;
    layer.pixelsPerUnit = 2;
    layer.width = width;
    layer.height = height;
    layer.tiles = std::move(tiles);
    return layer;
  }
  std::unique_ptr<engine::Texture> tileset_;
};

TEST_F(TileLayerRendererTest, EachCellShowsItsTile) {
  // Two rows; the grid's bottom-left corner sits at the object's position.
  auto& layer = AddLayer(3, 2, {1, 0, 3,  //
                                2, 1, 0});
  layer.transform().SetPosition(engine::Vec3{-1, -1, 0});
  Picture p = Shoot();
  engine::CameraView view = camera->View();
  const uint32_t expected[2][3] = {{kRed, kSky, kBlue}, {kGreen, kRed, kSky}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      engine::Vec2 topLeft = layer.TileTopLeft(col, row);
      engine::Vec2 at = view.WorldToScreen(topLeft + engine::Vec2{0.5f, -0.5f});
      EXPECT_EQ(p.At(static_cast<int>(at.x), static_cast<int>(at.y)), expected[row][col]) << col << "," << row;
    }
  EXPECT_EQ(layer.TileTopLeft(0, 0), (engine::Vec2{-1, 1}));
}

// Tiled's flips: the diagonal flip swaps the tile's axes, then come the horizontal and the vertical mirror. A tile
// of four colours shows where each corner went.
TEST_F(TileLayerRendererTest, FlippedCellsAreDrawnAsTiledShowsThem) {
  // One 2x2 tile: red top-left, green top-right, blue bottom-left, yellow bottom-right; 2 pixels per unit.
  std::vector<uint32_t> px = {kRed, kGreen, kBlue, kYellow};
  tileset_ = engine::Texture::FromPixels(2, 2, px);
  auto& go = rt.objects.Create("Tiles");
  auto& layer = go.AddComponent<engine::TileLayerRenderer>();
  layer.tileset = tileset_.get();
  layer.tileWidth = layer.tileHeight = 2;
  layer.columns = 1;
  layer.pixelsPerUnit = 2;
  layer.width = 8;
  layer.height = 1;
  layer.tiles = std::vector<int>(8, 1);
  layer.flips = {0, 1, 2, 3, 4, 5, 6, 7};  // every combination of horizontal 1, vertical 2, diagonal 4
  layer.transform().SetPosition(engine::Vec3{-4, 0, 0});
  Picture p = Shoot();
  const engine::CameraView view = camera->View();
  for (int flip = 0; flip < 8; ++flip) {
    // Where the source corner (sx, sy) lands: swap the axes, then mirror.
    uint32_t expected[2][2];
    for (int sy = 0; sy < 2; ++sy)
      for (int sx = 0; sx < 2; ++sx) {
        int x = sx, y = sy;
        if (flip & 4) std::swap(x, y);
        if (flip & 1) x = 1 - x;
        if (flip & 2) y = 1 - y;
        expected[y][x] = px[sy * 2 + sx];
      }
    const engine::Vec2 topLeft = layer.TileTopLeft(flip, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        const engine::Vec2 at = view.WorldToScreen(topLeft + engine::Vec2{0.25f + 0.5f * x, -0.25f - 0.5f * y});
        EXPECT_EQ(p.At(static_cast<int>(at.x), static_cast<int>(at.y)), expected[y][x])
            << "flip " << flip << ", corner " << x << "," << y;
      }
  }
}

TEST_F(TileLayerRendererTest, DrawsOnlyWhatTheCameraSees) {
  // A stage-sized layer, 200 x 30, full of tiles; the view is 20 x 11.25 units.
  auto& layer = AddLayer(200, 30, std::vector<int>(200 * 30, 2));
  camera->transform().SetPosition(engine::Vec3{100.5f, 15.25f, -10});
  Picture p = Shoot();
  EXPECT_GE(layer.lastDrawnTiles(), 20 * 11);
  EXPECT_LE(layer.lastDrawnTiles(), 21 * 13);
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 359}, {639, 359}, {320, 180}}) EXPECT_EQ(p.At(x, y), kGreen);
  camera->transform().SetPosition(engine::Vec3{-50, 15, -10});
  Shoot();
  EXPECT_EQ(layer.lastDrawnTiles(), 0);
}

// Tiles are drawn from prepared chunks: a cell changed in play (a block broken, a room opened) shows at once, a
// zoomed view that puts tiles between pixels draws them one by one in the same places, and a long stage walked
// through keeps only the chunks near the view.
TEST_F(TileLayerRendererTest, ChunksFollowChangedCellsAndOnlyThoseNearTheViewAreKept) {
  auto& layer = AddLayer(3, 2, {1, 0, 3,  //
                                2, 1, 0});
  layer.transform().SetPosition(engine::Vec3{-1, -1, 0});
  auto colourOf = [&](const Picture& p, int col, int row) {
    const engine::Vec2 at = camera->View().WorldToScreen(layer.TileTopLeft(col, row) + engine::Vec2{0.5f, -0.5f});
    return p.At(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  EXPECT_EQ(colourOf(Shoot(), 1, 0), kSky);
  layer.tiles[1] = 2;
  layer.tiles[3] = 0;
  Picture changed = Shoot();
  EXPECT_EQ(colourOf(changed, 1, 0), kGreen) << "a tile put in an empty cell";
  EXPECT_EQ(colourOf(changed, 0, 1), kSky) << "a tile taken away";
  EXPECT_EQ(colourOf(changed, 2, 0), kBlue);

  camera->orthographicSize = 5.3f;  // tiles 33.96 pixels apart: drawn one by one
  Picture zoomed = Shoot();
  EXPECT_EQ(colourOf(zoomed, 1, 0), kGreen);
  EXPECT_EQ(colourOf(zoomed, 2, 0), kBlue);
  camera->orthographicSize = 5.625f;

  auto& wide = AddLayer(4000, 30, std::vector<int>(4000 * 30, 1));
  size_t most = 0;
  for (float x = 10; x < 4000; x += 7) {
    camera->transform().SetPosition(engine::Vec3{x, 15, -10});
    rt.Frame(1.0f / 60);
    most = std::max(most, wide.preparedChunks());
  }
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, engine::TileChunks::kMostKept + 12) << "chunks kept for a 4000-tile stage (it has 2000)";
}

}  // namespace
}  // namespace render_test
