#pragma once
// Engine-internal: a tile layer's tiles drawn once into pictures of kTiles x kTiles cells, so a frame draws a few
// prepared chunks instead of every tile in view one by one. A chunk is made when it first comes into view, made
// again when one of its cells changes (each chunk keeps the cells it was made from and compares them as it is
// drawn), and dropped when it has been out of view for a while, so a map of any size holds only the chunks near
// the view. Empty chunks hold nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;
class TileLayerRenderer;

class TileChunks {
 public:
  static constexpr int kTiles = 8;
  // Frames (draws of the layer) a chunk out of view is kept for: coming back soon finds it ready. However fast the
  // view goes, no more than kMostKept are kept (a view takes up to 12), the longest unseen dropped first.
  static constexpr long kKeepDraws = 180;
  static constexpr size_t kMostKept = 48;

  TileChunks();
  ~TileChunks();
  TileChunks(const TileChunks&) = delete;
  TileChunks& operator=(const TileChunks&) = delete;

  // Called once per draw of the layer, before the chunks it needs: ages the ones left unused.
  void BeginDraw();
  // The picture of chunk (cx, cy) (cells cx * kTiles.., cy * kTiles.. from the grid's top-left), or null when it
  // holds no tile.
  const Texture* Get(const TileLayerRenderer& layer, int cx, int cy);
  size_t size() const { return chunks_.size(); }

 private:
  struct Chunk;
  std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks_;
  std::vector<int> cells_;  // the cells of the chunk asked for, compared with the ones it was made from
  long draw_ = 0;
};

}  // namespace engine
