/*
 * Turns a Tiled JSON map into the grid of cells, the layers and the objects that the rules read.
 * ParseStageMap reads the tilesets first, because layers look their tiles up in them, and marks
 * the zones last, because they overwrite the tiles beneath. Rows count down from the top while
 * positions are in tiles with y going up, and Row and Column convert between the two. Input that
 * cannot be opened or parsed, or lacks a usable size, raises a LintError naming the file.
 */
#include "stage_map.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace stage_lint {

using nlohmann::json;

namespace {

// Pixels in the map file are divided by this: an x of 40 becomes 2.5 tiles.
constexpr float kTile = 16;
constexpr uint32_t kFlipBits = 0xF0000000u;  // Tiled's flip and rotation flags on a gid

// Tiled writes properties as a list of name and value pairs; this makes one object of them for
// lookup by name. A repeated name keeps its last value, and no list gives an empty object.
json Properties(const json& owner) {
  json props = json::object();
  for (const auto& p : owner.value("properties", json::array()))
    if (p.contains("name") && p.contains("value")) props[p["name"].get<std::string>()] = p["value"];
  return props;
}

// The tiles are indexed by gid minus firstGid. The pointers are borrowed from the map's tileInfos.
struct Tileset {
  uint32_t firstGid = 1;
  std::vector<const TileInfo*> tiles;
};

// The file's "tiles" list may leave out tiles that have nothing special, so every id up to
// tilecount first gets a default entry, which the list then fills in.
Tileset ReadTileset(StageMap& map, uint32_t firstGid, const json& ts, const std::string& place) {
  const int count = ts.value("tilecount", 0);
  if (count <= 0) throw LintError(place + ": a tileset without tiles");
  Tileset set{firstGid, {}};
  std::vector<std::shared_ptr<TileInfo>> made;
  for (int i = 0; i < count; ++i) {
    made.push_back(std::make_shared<TileInfo>());
    map.tileInfos.push_back(made.back());
  }
  for (const auto& tile : ts.value("tiles", json::array())) {
    const int id = tile.value("id", -1);
    // An id outside the count would index past the end of made.
    if (id < 0 || id >= count) continue;
    const json props = Properties(tile);
    TileInfo& info = *made[static_cast<size_t>(id)];
    info.name = props.value("name", "");
    info.solid = props.value("solid", false);
    info.dark = props.value("dark", false);
  }
  // The raw pointers outlive this function because map.tileInfos shares ownership of the same
  // entries.
  for (const auto& t : made) set.tiles.push_back(t.get());
  return set;
}

// The owner is the set with the highest firstGid not above the gid. With sets starting at 1 and
// 101, gid 0x80000069 loses its flip bit, becomes 105 and is tile 4 of the second set.
const TileInfo* TileOf(const std::vector<Tileset>& sets, uint32_t gid) {
  gid &= ~kFlipBits;
  // Tiled writes 0 for an empty cell.
  if (gid == 0) return nullptr;
  const Tileset* owner = nullptr;
  for (const Tileset& ts : sets)
    if (gid >= ts.firstGid && (!owner || ts.firstGid > owner->firstGid)) owner = &ts;
  if (!owner || gid - owner->firstGid >= owner->tiles.size()) return nullptr;
  return owner->tiles[gid - owner->firstGid];
}

// Tiled measures y downwards in pixels, so it is turned over against the map's height. In a map 20
// tiles high, a shape at x 32, y 160, 64 wide and 32 high gets x 4, y 8, left 2, width 4 and
// height 2.
MapObject ReadObject(const json& o, float mapHeight) {
  MapObject m;
  m.id = o.value("id", 0);
  // "class" is read only when the object has no "type" key.
  m.type = o.value("type", o.value("class", ""));
  m.name = o.value("name", "");
  m.properties = Properties(o);
  const float px = o.value("x", 0.0f), py = o.value("y", 0.0f);
  const float pw = o.value("width", 0.0f), ph = o.value("height", 0.0f);
  const bool point = o.value("point", false), tile = o.contains("gid");
  // As the game places them: points where they are, shapes and tile objects by the middle of their bottom edge.
  m.x = (point ? px : px + pw / 2) / kTile;
  // A tile object's y is already its bottom edge in Tiled, so its height is not added; for other
  // shapes y is the top.
  m.y = mapHeight - (point || tile ? py : py + ph) / kTile;
  if (!point) {
    m.left = px / kTile;
    m.width = pw / kTile;
    m.height = ph / kTile;
    m.bottom = mapHeight - (tile ? py : py + ph) / kTile;
  }
  return m;
}

// Cells whose middle lies inside a zone take its meaning: water to swim in, or a fall zone (lava) that kills.
void MarkZone(StageMap& map, const MapObject& zone, Cell as) {
  for (int row = 0; row < map.height; ++row)
    for (int column = 0; column < map.width; ++column) {
      // The middle of the cell, with the row turned over: in a map 20 high, row 19 has its middle
      // at y 0.5.
      const float x = static_cast<float>(column) + 0.5f, y = static_cast<float>(map.height - 1 - row) + 0.5f;
      if (x > zone.left && x < zone.left + zone.width && y > zone.bottom && y < zone.bottom + zone.height)
        map.cells[static_cast<size_t>(row * map.width + column)] = as;
    }
}

}  // namespace

std::string MapObject::Tag() const { return properties.value("tag", ""); }

// Null means either an empty cell or a place outside the layer.
const TileInfo* TileLayer::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return nullptr;
  return tiles[static_cast<size_t>(row * width + column)];
}

// Everything below the map is lethal, even beyond its sides, so the row must be tested before the
// columns. Above and beside the map is air.
Cell StageMap::At(int column, int row) const {
  if (row >= height) return Cell::kLethal;
  if (row < 0 || column < 0 || column >= width) return Cell::kAir;
  return cells[static_cast<size_t>(row * width + column)];
}

bool StageMap::DarkAt(int column, int row) const {
  if (row < 0 || column < 0 || column >= width || row >= height) return false;
  return dark[static_cast<size_t>(row * width + column)];
}

// The first layer of that name. The pointer holds only while the map's list of layers stays
// unchanged.
const TileLayer* StageMap::Layer(const std::string& name) const {
  for (const TileLayer& l : layers)
    if (l.name == name) return &l;
  return nullptr;
}

// floor and not a bare cast, which would put x -0.5 in column 0 instead of -1, outside the map.
int StageMap::Column(float x) const { return static_cast<int>(std::floor(x)); }
// In a map 20 high, y 0.5 is row 19 and y 20 is row -1, just above the map.
int StageMap::Row(float y) const { return height - 1 - static_cast<int>(std::floor(y)); }

// The map's JSON comes already parsed; readFile is called only for tilesets kept in files of their
// own.
StageMap ParseStageMap(const std::string& file, const json& doc, const FileReader& readFile) {
  if (!doc.is_object()) throw LintError(file + ": not a Tiled map");
  StageMap map;
  map.file = file;
  map.width = doc.value("width", 0);
  map.height = doc.value("height", 0);
  if (map.width <= 0 || map.height <= 0) throw LintError(file + ": a map needs a width and a height");
  map.properties = Properties(doc);
  const size_t size = static_cast<size_t>(map.width * map.height);
  map.cells.assign(size, Cell::kAir);
  map.dark.assign(size, false);

  std::vector<Tileset> sets;
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  for (const auto& ts : doc.value("tilesets", json::array())) {
    const uint32_t firstGid = ts.value("firstgid", 1u);
    if (ts.contains("source")) {
      // A tileset's path is relative to the map's folder: "../tiles/a.json" from "stages/x.tmj"
      // becomes "tiles/a.json".
      const std::string path = (dir / ts["source"].get<std::string>()).lexically_normal().string();
      json tileset;
      try {
        tileset = json::parse(readFile(path));
      } catch (const json::exception& e) {
        throw LintError(path + ": " + e.what());
      }
      sets.push_back(ReadTileset(map, firstGid, tileset, path));
    } else {
      sets.push_back(ReadTileset(map, firstGid, ts, file));
    }
  }

  const float mapHeight = static_cast<float>(map.height);
  for (const auto& layer : doc.value("layers", json::array())) {
    const std::string type = layer.value("type", "");
    if (type == "tilelayer") {
      TileLayer tl;
      tl.name = layer.value("name", "");
      const json props = Properties(layer);
      // A layer with a type is an instance of that template, whose tiles are ground only when it says so.
      tl.collide = props.value("collide", !props.contains("type"));
      tl.hidden = props.value("type", "") == "HiddenRoom";
      // A shifted layer does not line up with the grid, so it is kept in the list of layers but
      // marks no cells.
      tl.inside = layer.value("offsetx", 0.0) == 0 && layer.value("offsety", 0.0) == 0;
      tl.width = layer.value("width", 0);
      tl.height = layer.value("height", 0);
      const json data = layer.value("data", json::array());
      // Layers that Tiled saved as encoded text or in chunks have no such array and are refused
      // here.
      if (!data.is_array() || data.size() != static_cast<size_t>(tl.width * tl.height))
        throw LintError(file + ": layer \"" + tl.name + "\" is not a plain array of tiles");
      for (const auto& gid : data) tl.tiles.push_back(TileOf(sets, gid.get<uint32_t>()));
      // Equal sizes let one index serve both the layer and the map's grid.
      if (tl.inside && tl.width == map.width && tl.height == map.height)
        for (size_t i = 0; i < size; ++i) {
          const TileInfo* t = tl.tiles[i];
          if (!t) continue;
          if (t->dark && tl.name == "Back") map.dark[i] = true;
          // Tiles only ever add ground and never clear it, so the order of the layers does not
          // matter.
          if (tl.collide && t->solid) map.cells[i] = Cell::kSolid;
        }
      map.layers.push_back(std::move(tl));
    } else if (type == "objectgroup") {
      for (const auto& o : layer.value("objects", json::array())) {
        // An object without a type is a zone, known by its tag; the rest are the stage's objects.
        MapObject m = ReadObject(o, mapHeight);
        (m.type.empty() ? map.zones : map.objects).push_back(std::move(m));
      }
    }
  }
  // Zones over the tiles: water is swum in, a fall zone inside the map (lava) is as deadly as the pit below it.
  for (const MapObject& zone : map.zones) {
    // A zone replaces whatever the cell held, solid ground included, and where zones overlap the
    // later one in the file wins.
    if (zone.Tag() == "Water") MarkZone(map, zone, Cell::kWater);
    if (zone.Tag() == "FallZone") MarkZone(map, zone, Cell::kLethal);
  }
  return map;
}

// Also serves as the FileReader that ReadStageMap hands to the parser, so a missing tileset fails
// with its own path.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw LintError(path + ": cannot open");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

StageMap ReadStageMap(const std::string& file) {
  json doc;
  try {
    // Only the map's own text is parsed inside this try; a tileset's parse error already carries
    // the tileset's path.
    doc = json::parse(ReadTextFile(file));
  } catch (const json::exception& e) {
    throw LintError(file + ": " + e.what());
  }
  return ParseStageMap(file, doc, ReadTextFile);
}

}  // namespace stage_lint
