#pragma once
// A stage's Back layer, worked out from its ground so that pits read as danger and caves as caves:
// - a lethal gap (a run of columns where a fall ends at the bottom of the map or in lava) shows a dark void from
//   its rim (the top of the ground beside it at the height of its floor, the lower side) down to the bottom of
//   the map, around the lava where there is some: two rows of shaft, then the deep dark;
// - a cave (open cells under a roof of at least two rows of ground, over a floor as deep or the top of a void, with
//   at most kCaveHeight rows of air between: a flooded tunnel counts by its air, and the slopes and jump-through
//   ledges in it are part of it, its wall showing through them) shows the world's back wall. Tiny nooks (fewer
//   than kSmallestCave cells together) are left open;
// - a hidden room (a tile layer whose `type` is HiddenRoom) shows the back wall behind its cover.
// What a designer drew in Back before is kept, except inside a void. The world's back tileset is added to the map
// at kBackFirstGid, so the world's own tileset can grow up to that many tiles without the two overlapping.
//   nlohmann::json map = ...;                       // a Tiled 1.8 map, as the stages are written
//   stage_backs::FillBack(map, world);              // throws stage_backs::BackError on a map it cannot read
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage_backs {

class BackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kBackFirstGid = 257;
constexpr int kCaveWall = 0, kPitShaft = 1, kPitDeep = 2;  // the back tilesets' ids, the same in every world
constexpr int kCaveHeight = 6;
constexpr int kSmallestCave = 6;

struct Gap {
  int x0 = 0, x1 = 0;  // its first and last column
  int rim = 0;         // the row the void starts at
};

// What the map's world tileset says: how many tiles it has, which of its gids are lava, and which ground tiles are
// partly open (slopes and jump-through ledges), so that what lies behind them shows through.
struct WorldTiles {
  int tilecount = 0;
  std::set<int> lava;
  std::set<int> seeThrough;
};
// Reads it from the world tileset's .tsj (tiles named "lava...", "slope_...", "thin_ledge_...").
WorldTiles WorldTilesOf(const nlohmann::json& tileset, int firstGid);

// The map's lethal gaps, left to right. `ground` and `liquid` are its Ground and Water layers' cells, row by row
// from the top; a cell counts when it is not 0; liquid cells whose gid is in `lava` are lava.
std::vector<Gap> LethalGaps(const std::vector<int>& ground, const std::vector<int>& liquid, const std::set<int>& lava,
                            int width, int height);

// The back tileset of the world whose tileset the map uses first ("tilesets/dungeon.tsj" ->
// "tilesets/dungeon_back.tsj").
std::string BackTilesetOf(const nlohmann::json& map);

// Fills the map's Back layer (made first in the map when there is none) and adds the back tileset.
void FillBack(nlohmann::json& map, const WorldTiles& world);

}  // namespace stage_backs
