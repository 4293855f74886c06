/*
 * Draws a grid of tiles and answers lookups in it, with row 0 at the top while world y grows
 * upward. Conversions between cells and world positions start from GridTopLeft. Draw narrows the
 * grid to the cells in view, then hands that inclusive range to DrawChunks when tiles land whole
 * pixels apart, or otherwise to DrawTileByTile. Both rely on Draw having clamped the range and
 * checked that the tile list covers the grid.
 */
#include "engine/render/tile_layer_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_context.h"
#include "engine/render/texture.h"

namespace engine {

void TileLayerRenderer::Describe(TypeBuilder<TileLayerRenderer>& t) {
  t.Field("tileset", &TileLayerRenderer::tileset)
      .Field("tileWidth", &TileLayerRenderer::tileWidth)
      .Field("tileHeight", &TileLayerRenderer::tileHeight)
      .Field("columns", &TileLayerRenderer::columns)
      .Field("margin", &TileLayerRenderer::margin)
      .Field("spacing", &TileLayerRenderer::spacing)
      .Field("pixelsPerUnit", &TileLayerRenderer::pixelsPerUnit)
      .Field("width", &TileLayerRenderer::width)
      .Field("height", &TileLayerRenderer::height)
      .Field("tiles", &TileLayerRenderer::tiles)
      .Field("flips", &TileLayerRenderer::flips)
      .Field("origin", &TileLayerRenderer::origin)
      .Field("color", &TileLayerRenderer::color)
      .Field("sortingOrder", &TileLayerRenderer::sortingOrder);
}

// Gives 0, the empty tile, both outside the grid and for a cell the tile list is too short to
// reach.
int TileLayerRenderer::TileAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return 0;
  size_t i = static_cast<size_t>(row) * width + column;
  return i < tiles.size() ? tiles[i] : 0;
}

// `origin` is the bottom-left corner, so the grid's full height is added: 10 rows of 16 pixels at
// 16 pixels per unit put the top 10 units higher.
Vec2 TileLayerRenderer::GridTopLeft() const {
  return transform().position().xy() + origin + Vec2{0, height * tileHeight / pixelsPerUnit};
}

Vec2 TileLayerRenderer::TileTopLeft(int column, int row) const {
  Vec2 topLeft = GridTopLeft();
  return {topLeft.x + column * tileWidth / pixelsPerUnit, topLeft.y - row * tileHeight / pixelsPerUnit};
}

int TileLayerRenderer::TileAtPoint(Vec2 world) const {
  if (tileWidth <= 0 || tileHeight <= 0 || pixelsPerUnit <= 0) return 0;
  const Vec2 topLeft = GridTopLeft();
  // Kept as floats until the range test, since a far point may give a value no int can hold. With
  // the top-left at (0, 10) and tiles one unit wide and high, (2.5, 8.2) gives column 2, row 1.
  const float column = std::floor((world.x - topLeft.x) * pixelsPerUnit / tileWidth);
  const float row = std::floor((topLeft.y - world.y) * pixelsPerUnit / tileHeight);
  if (column < 0 || row < 0 || column >= width || row >= height) return 0;
  return TileAt(static_cast<int>(column), static_cast<int>(row));
}

int TileLayerRenderer::TilesInSheet() const {
  if (!tileset || columns <= 0 || tileHeight <= 0) return 0;
  // The last row has no gap after it, so one spacing is added before dividing: height 69 with
  // margin 1, spacing 1 and 16-pixel tiles gives 68 / 17 = 4 rows.
  return columns * std::max(1, (tileset->height() - 2 * margin + spacing) / (tileHeight + spacing));
}

void TileLayerRenderer::Draw(RenderContext& ctx, const CameraView& view) const {
  lastDrawn_ = 0;
  if (!tileset || width <= 0 || height <= 0 || columns <= 0 || tileWidth <= 0 || tileHeight <= 0 || color.a <= 0)
    return;
  const Vec2 topLeft = GridTopLeft();
  const float tileW = tileWidth / pixelsPerUnit, tileH = tileHeight / pixelsPerUnit;  // world units
  const Vec2 lo = view.WorldMin(), hi = view.WorldMax();
  // Only the tiles that overlap the view.
  int c0 = std::max(0, static_cast<int>(std::floor((lo.x - topLeft.x) / tileW)));
  int c1 = std::min(width - 1, static_cast<int>(std::floor((hi.x - topLeft.x) / tileW)));
  // Rows count downward, so the view's top edge gives the first row and its bottom edge the last.
  int r0 = std::max(0, static_cast<int>(std::floor((topLeft.y - hi.y) / tileH)));
  int r1 = std::min(height - 1, static_cast<int>(std::floor((topLeft.y - lo.y) / tileH)));
  // Past this test `tiles` is indexed directly, without TileAt's bounds checks, so a list shorter
  // than the grid draws nothing.
  if (c0 > c1 || r0 > r1 || tiles.size() < static_cast<size_t>(width) * height) return;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) lastDrawn_ += tiles[static_cast<size_t>(r) * width + c] > 0;

  // One rounded origin for the whole grid and whole-pixel steps from it: no seams between tiles.
  const float k = view.PixelsPerUnit() / pixelsPerUnit;
  const float stepX = tileWidth * k, stepY = tileHeight * k;
  const Vec2 base = view.WorldToPixel(topLeft);
  // A chunk scaled as one picture puts each tile where it would go by itself only when tiles are whole pixels
  // apart; a diagonal flip turns only square tiles into their own cell.
  const bool whole = std::fabs(stepX - std::round(stepX)) < 1e-4f && std::fabs(stepY - std::round(stepY)) < 1e-4f;
  if (whole && (tileWidth == tileHeight || flips.empty())) {
    DrawChunks(ctx, base, static_cast<int>(std::round(stepX)), static_cast<int>(std::round(stepY)), c0, c1, r0, r1);
  } else {
    DrawTileByTile(ctx, base, stepX, stepY, c0, c1, r0, r1);
  }
}

void TileLayerRenderer::DrawChunks(RenderContext& ctx, Vec2 base, int stepX, int stepY, int c0, int c1, int r0,
                                   int r1) const {
  if (!chunks_) chunks_ = std::make_unique<TileChunks>();
  // Must come before the Get calls: it advances the draw number they stamp chunks with, and it
  // alone erases old chunks, so none is dropped midway through the loop.
  chunks_->BeginDraw();
  constexpr int n = TileChunks::kTiles;
  for (int cy = r0 / n; cy <= r1 / n; ++cy)
    for (int cx = c0 / n; cx <= c1 / n; ++cx) {
      const Texture* chunk = chunks_->Get(*this, cx, cy);
      if (!chunk) continue;
      // Sized from the picture, since chunks at the right and bottom edges may be cut short: a
      // 20-column grid leaves 4 columns for its third chunk.
      const float cols = static_cast<float>(chunk->width() / tileWidth), rows = static_cast<float>(chunk->height() / tileHeight);
      const Rect dst{base.x + static_cast<float>(cx * n * stepX), base.y + static_cast<float>(cy * n * stepY),
                     cols * stepX, rows * stepY};
      ctx.DrawTexture(*chunk, Rect{0, 0, static_cast<float>(chunk->width()), static_cast<float>(chunk->height())}, dst,
                      color);
    }
}

void TileLayerRenderer::DrawTileByTile(RenderContext& ctx, Vec2 base, float stepX, float stepY, int c0, int c1, int r0,
                                       int r1) const {
  const int tilesInSheet = TilesInSheet();
  for (int r = r0; r <= r1; ++r) {
    const int* row = tiles.data() + static_cast<size_t>(r) * width;
    for (int c = c0; c <= c1; ++c) {
      int id = row[c];
      if (id <= 0 || id > tilesInSheet) continue;
      int index = id - 1;
      Rect src{static_cast<float>(margin + (index % columns) * (tileWidth + spacing)),
               static_cast<float>(margin + (index / columns) * (tileHeight + spacing)), static_cast<float>(tileWidth),
               static_cast<float>(tileHeight)};
      // Sizes are differences of rounded edges, so neighbours share an edge: a step of 12.5 gives
      // edges 0, 13, 25, 38 and widths 13, 12, 13.
      Rect dst{base.x + std::round(c * stepX), base.y + std::round(r * stepY), std::round((c + 1) * stepX) - std::round(c * stepX),
               std::round((r + 1) * stepY) - std::round(r * stepY)};
      const int flip = flips.empty() ? 0 : flips[static_cast<size_t>(r) * width + c];
      if (flip == 0 || flips.size() != tiles.size()) {
        ctx.DrawTexture(*tileset, src, dst, color);
      } else {
        // The drawing mirrors the tile, then turns it clockwise about its centre.
        struct Turn {
          float angle;
          bool mirrorX, mirrorY;
        };
        // Indexed by the flip bits. Entry 5, diagonal plus horizontal, swaps the axes and then
        // mirrors left to right, which equals one clockwise quarter turn without a mirror.
        static constexpr Turn kTurns[8] = {{0, false, false}, {0, true, false},  {0, false, true},  {0, true, true},
                                           {90, false, true}, {90, false, false}, {270, false, false}, {90, true, false}};
        const Turn t = kTurns[flip & 7];
        ctx.DrawTexture(*tileset, src, dst, color, t.angle, Vec2{dst.w / 2, dst.h / 2}, t.mirrorX, t.mirrorY);
      }
    }
  }
}

}  // namespace engine
