#pragma once
// A stage's Tiled map as the lint reads it: a grid of cells (air, solid ground, water, a lethal cell of lava or a
// fall zone), where the "Back" layer draws a dark tile, the tiles of each layer with their tileset's names and
// properties, the objects (templates) and the zones (untyped shapes), and the map's own custom properties.
//
// Coordinates are the game's: x in tiles from the map's left edge, y in tiles up from its bottom edge; a cell
// (column, row) has its row counted from the top, as Tiled draws it, so the cell holding world point (x, y) is
// (floor(x), height - 1 - floor(y)).
//   StageMap map = ReadStageMap("content/stages/mountain-4.tmj");
//   if (map.At(x, y) == Cell::kLethal) ...
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage_lint {

class LintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Cell : unsigned char { kAir, kSolid, kWater, kLethal };

// One tile of a tileset: its "name" and the properties the lint reads.
struct TileInfo {
  std::string name;
  bool solid = false;
  bool dark = false;  // property "dark": a back tile that reads as a dark void (a pit's shaft)
};

struct TileLayer {
  std::string name;
  bool collide = true;  // property "collide": its solid tiles are ground (for a layer with a "type", only if set)
  bool inside = true;   // drawn over the map itself (not one of the strips past its ends)
  bool hidden = false;  // property "type" HiddenRoom: the cover of a hidden room, drawn in front of the hero
  int width = 0, height = 0;
  std::vector<const TileInfo*> tiles;  // row by row from the top; null for an empty cell
  const TileInfo* At(int column, int row) const;
};

struct MapObject {
  int id = 0;
  std::string type;  // the template; empty for a zone
  std::string name;
  float x = 0, y = 0;  // where the game puts it: a point where it is, a shape by the middle of its bottom edge
  float left = 0, bottom = 0, width = 0, height = 0;     // a shape's extent (world units), zero for a point
  nlohmann::json properties = nlohmann::json::object();  // custom property name -> value
  std::string Tag() const;                               // the "tag" property of a zone
};

struct StageMap {
  std::string file;
  int width = 0, height = 0;
  std::vector<Cell> cells;  // row by row from the top
  std::vector<bool> dark;   // the "Back" layer draws a dark tile in the cell
  std::vector<TileLayer> layers;
  std::vector<MapObject> objects;
  std::vector<MapObject> zones;
  nlohmann::json properties = nlohmann::json::object();
  std::vector<std::shared_ptr<const TileInfo>> tileInfos;  // what the layers point to (shared by copies)

  // The cell at (column, row): air above the map and past its ends, lethal below it (the fall zone).
  Cell At(int column, int row) const;
  bool DarkAt(int column, int row) const;
  const TileLayer* Layer(const std::string& name) const;
  // Cell helpers for world points.
  int Column(float x) const;
  int Row(float y) const;
};

// Reads a map and its tilesets. `readFile` returns a file's text by its path (tilesets are named relative to the
// map); ReadStageMap reads from the disk. Throws LintError naming the file.
using FileReader = std::function<std::string(const std::string& path)>;
StageMap ParseStageMap(const std::string& file, const nlohmann::json& map, const FileReader& readFile);
StageMap ReadStageMap(const std::string& file);
std::string ReadTextFile(const std::string& path);

}  // namespace stage_lint
