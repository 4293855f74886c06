#include "engine/render/tile_chunks.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/render/tile_layer_renderer.h"

namespace engine {

struct TileChunks::Chunk {
  std::vector<int> cells;  // the tileset's layout, then tile and flip of each cell, as made
  const Texture* tileset = nullptr;
  std::unique_ptr<Texture> picture;  // null: no tile in the chunk
  long lastDrawn = 0;
};

namespace {
uint64_t Key(int cx, int cy) { return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy); }

constexpr size_t kLayout = 5;  // entries of the tileset's layout at the start of a chunk's cells

// What the chunk is made from: the tileset's layout, then the tile id and flip of each cell, row by row.
void CellsOf(const TileLayerRenderer& layer, int c0, int r0, int columns, int rows, std::vector<int>& cells) {
  cells.assign({layer.tileWidth, layer.tileHeight, layer.columns, layer.margin, layer.spacing});
  const bool flipped = layer.flips.size() == layer.tiles.size();
  for (int r = r0; r < r0 + rows; ++r)
    for (int c = c0; c < c0 + columns; ++c) {
      cells.push_back(layer.TileAt(c, r));
      cells.push_back(flipped ? layer.flips[static_cast<size_t>(r) * layer.width + c] : 0);
    }
}

// The chunk's picture: each tile's pixels copied into its cell, mirrored and turned as its flip says (the diagonal
// flip swaps the tile's axes first, then come the horizontal and vertical mirrors). Null when no cell has a tile.
std::unique_ptr<Texture> Paint(const TileLayerRenderer& layer, const std::vector<int>& cells, int columns, int rows) {
  const int tw = layer.tileWidth, th = layer.tileHeight;
  const Texture& sheet = *layer.tileset;
  const int tilesInSheet = layer.TilesInSheet();
  std::vector<uint32_t> rgba(static_cast<size_t>(columns) * tw * rows * th, 0);
  bool any = false;
  const int width = columns * tw;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const size_t cell = kLayout + (static_cast<size_t>(row) * columns + col) * 2;
      const int id = cells[cell], flip = cells[cell + 1];
      if (id <= 0 || id > tilesInSheet) continue;
      any = true;
      const int index = id - 1;
      const int sx0 = layer.margin + (index % layer.columns) * (tw + layer.spacing);
      const int sy0 = layer.margin + (index / layer.columns) * (th + layer.spacing);
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          int sx = x, sy = y;
          if (flip & TileLayerRenderer::kFlipHorizontal) sx = tw - 1 - sx;
          if (flip & TileLayerRenderer::kFlipVertical) sy = th - 1 - sy;
          if (flip & TileLayerRenderer::kFlipDiagonal) std::swap(sx, sy);
          rgba[static_cast<size_t>(row * th + y) * width + col * tw + x] = sheet.PixelAt(sx0 + sx, sy0 + sy);
        }
    }
  return any ? Texture::FromPixels(width, rows * th, rgba) : nullptr;
}
}  // namespace

TileChunks::TileChunks() = default;
TileChunks::~TileChunks() = default;

void TileChunks::BeginDraw() {
  ++draw_;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (draw_ - it->second->lastDrawn > kKeepDraws) it = chunks_.erase(it);
    else ++it;
  }
  if (chunks_.size() <= kMostKept) return;
  std::vector<std::pair<long, uint64_t>> byAge;
  for (const auto& [key, chunk] : chunks_) byAge.emplace_back(chunk->lastDrawn, key);
  std::sort(byAge.begin(), byAge.end());
  for (size_t i = 0; i + kMostKept < byAge.size(); ++i) chunks_.erase(byAge[i].second);
}

const Texture* TileChunks::Get(const TileLayerRenderer& layer, int cx, int cy) {
  const int c0 = cx * kTiles, r0 = cy * kTiles;
  const int columns = std::min(kTiles, layer.width - c0), rows = std::min(kTiles, layer.height - r0);
  if (columns <= 0 || rows <= 0) return nullptr;
  std::unique_ptr<Chunk>& chunk = chunks_[Key(cx, cy)];
  if (!chunk) chunk = std::make_unique<Chunk>();
  chunk->lastDrawn = draw_;
  CellsOf(layer, c0, r0, columns, rows, cells_);
  if (cells_ != chunk->cells || chunk->tileset != layer.tileset) {
    chunk->picture = Paint(layer, cells_, columns, rows);
    chunk->cells.swap(cells_);
    chunk->tileset = layer.tileset;
  }
  return chunk->picture.get();
}

}  // namespace engine
