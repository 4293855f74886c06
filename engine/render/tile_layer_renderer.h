#pragma once
// Draws a grid of tiles from a tileset picture; only the tiles inside the camera's view are drawn. Where each tile
// lands on whole screen pixels (the game's camera: every tile 32 pixels), the tiles are drawn as prepared chunks
// of 8 x 8 (tile_chunks.h), each one picture, instead of one by one.
// The stage loader fills it from a Tiled layer: `tiles` row by row from the top, 0 for empty, else the tile's
// index in the tileset + 1 (gid - firstgid + 1). The grid's bottom-left corner is at the object's position +
// `origin`, so a map whose bottom edge is y = 0 in the world has its top row at y = height tiles. The object's
// rotation and scale are not applied to tiles. `flips` (empty, or one entry per cell) mirrors and turns cells as
// Tiled's flip flags do: the diagonal flip swaps the tile's axes first, then the horizontal and vertical flips.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/tile_chunks.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Texture;

class TileLayerRenderer : public Drawable {
 public:
  static void Describe(TypeBuilder<TileLayerRenderer>& t);

  static constexpr int kFlipHorizontal = 1, kFlipVertical = 2, kFlipDiagonal = 4;

  const Texture* tileset = nullptr;
  int tileWidth = 16, tileHeight = 16;  // pixels
  int columns = 1;                      // tiles per row of the tileset picture
  int margin = 0, spacing = 0;          // pixels around and between tiles in the tileset
  float pixelsPerUnit = 16;
  int width = 0, height = 0;            // grid size in tiles
  std::vector<int> tiles;
  std::vector<int> flips;
  Vec2 origin;                          // bottom-left corner relative to the object, world units
  Color color = Color::White();

  int TileAt(int column, int row) const;
  // The world position of a tile's top-left corner.
  Vec2 TileTopLeft(int column, int row) const;
  // The tile drawn at a world position (0 where there is none).
  int TileAtPoint(Vec2 world) const;

  void Draw(RenderContext& ctx, const CameraView& view) const override;
  int lastDrawnTiles() const { return lastDrawn_; }  // tiles in view in the last draw
  // Tiles the tileset picture holds (ids above it draw nothing).
  int TilesInSheet() const;
  // Chunks made and kept now.
  size_t preparedChunks() const { return chunks_ ? chunks_->size() : 0; }

 private:
  Vec2 GridTopLeft() const;
  void DrawTileByTile(RenderContext& ctx, Vec2 base, float stepX, float stepY, int c0, int c1, int r0, int r1) const;
  void DrawChunks(RenderContext& ctx, Vec2 base, int step, int stepY, int c0, int c1, int r0, int r1) const;
  mutable int lastDrawn_ = 0;
  mutable std::unique_ptr<TileChunks> chunks_;
};

}  // namespace engine
