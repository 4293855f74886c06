/*
 * Turns the JSON text of a map into plain structs that the stage builder later makes objects from,
 * checking the input as it reads. ParseTiledMap checks the map's header, then reads the tilesets,
 * the layers and the map's own properties through one MapReader, and last checks each cell's tile
 * number against the tilesets. A tileset kept in its own file gets a second MapReader, so its
 * errors and relative paths belong to that file. Tile shapes and stage objects share one object
 * reader. Nothing is returned half read: a failed check throws and ends the whole parse.
 */
#include "engine/loaders/tiled_format.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/tile_layer_renderer.h"
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/platform/message_text.h"
#include "engine/physics/terrain_mesher.h"

namespace engine {

using nlohmann::json;

namespace {

// A cell's number and its flips share 32 bits; masking these off leaves the tile number, so
// 0x80000005 is tile 5 with the horizontal flip.
constexpr uint32_t kFlipBits = 0xE0000000u;

// Reads the parts of one file and names that file in errors. It holds references, so the file name
// and the cache must outlive it; members are filled in declaration order, which lets `checked` be
// built from `file`.
struct MapReader {
  const std::string& file;
  AssetCache& assets;
  JsonReader checked{file};

  [[noreturn]] void Fail(const std::string& place, const std::string& what) const { checked.Fail(place, what); }

  const nlohmann::json& Need(const nlohmann::json& obj, const char* key, const std::string& place) const {
    return checked.Need(obj, key, place);
  }
  int Int(const nlohmann::json& obj, const char* key, const std::string& place) const {
    return checked.Int(obj, key, place);
  }
  int Int(const nlohmann::json& obj, const char* key, const std::string& place, int fallback) const {
    return checked.Int(obj, key, place, fallback);
  }
  float Float(const nlohmann::json& obj, const char* key, const std::string& place, float fallback) const {
    return checked.Float(obj, key, place, fallback);
  }
  bool Bool(const nlohmann::json& obj, const char* key, const std::string& place, bool fallback) const {
    return checked.Bool(obj, key, place, fallback);
  }
  std::string Str(const nlohmann::json& obj, const char* key, const std::string& place) const {
    return checked.String(obj, key, place, std::string());
  }

  // JSON without the list has no properties, which is not an error. Entries go into a map by name,
  // so a repeated name keeps the last value; values stay raw JSON because the field they set
  // decides how they are read.
  TiledProperties Properties(const json& obj, const std::string& place) const {
    TiledProperties out;
    auto it = obj.find("properties");
    if (it == obj.end()) return out;
    if (!it->is_array()) Fail(place, "\"properties\" must be a list");
    for (const auto& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
        Fail(place, "a property needs a name and a value");
      const std::string& name = p["name"].get_ref<const std::string&>();
      TiledProperty prop;
      prop.type = Str(p, "type", place + " property \"" + Shortened(name) + "\"");
      if (prop.type.empty()) prop.type = "string";
      prop.value = p["value"];
      out[name] = std::move(prop);
    }
    return out;
  }

  // Content path of a file named relative to `base` (a content path).
  std::string Relative(const std::string& base, const std::string& name, const std::string& place) const {
    // Works on the text of the paths alone: in maps/a.tmj, the name ../sets/g.tsj joins to
    // maps/../sets/g.tsj and becomes sets/g.tsj. A name that climbs higher than the base is deep
    // keeps its leading "..", which the next check refuses.
    std::filesystem::path joined = (std::filesystem::path(base).parent_path() / name).lexically_normal();
    std::string s = joined.generic_string();
    if (joined.is_absolute() || s.rfind("..", 0) == 0) Fail(place, "'" + name + "' lies outside the content folder");
    return s;
  }

  // The entry in the map either is the tileset or points to its file. Only firstgid is taken from
  // the entry in both cases, since it is the map that numbers the tiles.
  TiledTileset Tileset(const json& ref, size_t index) const {
    std::string place = "tilesets[" + std::to_string(index) + "]";
    if (!ref.is_object()) Fail(place, "a tileset entry is an object");
    TiledTileset ts;
    ts.firstGid = static_cast<uint32_t>(Int(ref, "firstgid", place));
    json body = ref;
    std::string tsFile = file;
    if (ref.contains("source")) {
      tsFile = Relative(file, Str(ref, "source", place), place);
      body = ParseContentJson(tsFile, assets.ReadText(tsFile));
      if (!body.is_object()) throw ContentError(tsFile, "", "a tileset is a JSON object");
    }
    MapReader tsReader{tsFile, assets};
    // An embedded tileset is located by its place in the map, such as tilesets[1]; for one in its
    // own file, the file name says enough.
    std::string at = tsFile == file ? place : std::string();
    ts.image = tsReader.Relative(tsFile, tsReader.Str(body, "image", at), at);
    // An empty image name in a file that sits in a folder still joins to that folder's path, which
    // is not empty, so the raw name is tested too.
    if (ts.image.empty() || tsReader.Str(body, "image", at).empty())
      tsReader.Fail(at, "only tilesets made from one image are supported");
    ts.columns = tsReader.Int(body, "columns", at);
    ts.tileCount = tsReader.Int(body, "tilecount", at);
    ts.tileWidth = tsReader.Int(body, "tilewidth", at);
    ts.tileHeight = tsReader.Int(body, "tileheight", at);
    ts.margin = tsReader.Int(body, "margin", at, 0);
    ts.spacing = tsReader.Int(body, "spacing", at, 0);
    if (ts.columns <= 0 || ts.tileCount <= 0 || ts.tileWidth <= 0 || ts.tileHeight <= 0)
      tsReader.Fail(at, "columns, tile count and tile size must be positive");
    const size_t count = static_cast<size_t>(ts.tileCount);
    // Tiles without an entry in "tiles" keep these defaults: not solid, not one-way, no shape of
    // their own. All three lists have tileCount items, so an id that passes the range check below
    // can index them.
    ts.solid.assign(count, false);
    ts.oneWay.assign(count, false);
    ts.shapes.assign(count, {});
    if (auto tiles = body.find("tiles"); tiles != body.end() && tiles->is_array()) {
      for (const auto& tile : *tiles) {
        if (!tile.is_object()) tsReader.Fail(at + " tiles", "a tile entry is an object with an \"id\"");
        int id = tsReader.Int(tile, "id", at + " tiles", -1);
        if (id < 0 || id >= ts.tileCount) tsReader.Fail(at + " tiles", "tile id " + std::to_string(id) + " out of range");
        const std::string tilePlace = (at.empty() ? "" : at + " ") + "tile " + std::to_string(id);
        auto props = tsReader.Properties(tile, tilePlace);
        const size_t i = static_cast<size_t>(id);
        if (auto s = props.find("solid"); s != props.end() && s->second.value.is_boolean()) ts.solid[i] = s->second.value.get<bool>();
        if (auto s = props.find("oneWay"); s != props.end() && s->second.value.is_boolean()) ts.oneWay[i] = s->second.value.get<bool>();
        if (auto group = tile.find("objectgroup"); group != tile.end())
          ts.shapes[i] = tsReader.TileShape(*group, ts.tileWidth, ts.tileHeight, tilePlace);
      }
    }
    return ts;
  }

  // A tile's collision shape as Tiled's collision editor saves it: an objectgroup holding one rectangle or one
  // polygon, in pixels from the tile's top-left corner. Returned in the tile's own units, y up, counter-clockwise.
  std::vector<Vec2> TileShape(const json& group, int tileWidth, int tileHeight, const std::string& place) const {
    const std::string at = place + " collision";
    if (!group.is_object()) Fail(at, "the collision shapes are an objectgroup");
    const json& objects = checked.Array(Need(group, "objects", at), at + " > objects");
    if (objects.empty()) return {};
    if (objects.size() > 1) Fail(at, "draw one rectangle or one convex polygon as a tile's collision shape");
    const TiledObject o = Object(objects[0], at);
    if (o.ellipse || o.point) Fail(at, "a tile's collision shape is a rectangle or a convex polygon");
    if (o.rotation != 0) Fail(at, "a tile's collision shape is not rotated");
    std::vector<Vec2> pixels = o.polygon;
    // A rectangle has no polygon; it becomes four corners measured from (x, y), like polygon
    // points, so both take the same path below.
    if (pixels.empty()) pixels = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
    constexpr float kSlack = 0.01f;  // a corner a hair outside the tile, as a snapping editor may leave it
    std::vector<Vec2> corners;
    for (Vec2 p : pixels) {
      // Pixels become fractions of the tile and y turns upward. With 16 pixel tiles, an object at
      // (0, 8) with a polygon point (16, 0) gives (1, 0.5).
      Vec2 c{(o.x + p.x) / static_cast<float>(tileWidth), 1 - (o.y + p.y) / static_cast<float>(tileHeight)};
      if (c.x < -kSlack || c.x > 1 + kSlack || c.y < -kSlack || c.y > 1 + kSlack)
        Fail(at, "the collision shape reaches outside the tile");
      corners.push_back({std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f)});
    }
    // Convexity is tested before the hull is taken, because a hull would fill in the dent of a
    // concave outline without an error. The hull then settles the order of the corners, since
    // flipping y reverses the way the outline was drawn.
    if (!IsConvexShape(corners)) Fail(at, "the collision shape must be convex, with 3 to 8 corners and an area");
    return ConvexHull(std::move(corners));
  }

  TiledObject Object(const json& o, const std::string& layerPlace) const {
    TiledObject obj;
    if (!o.is_object()) Fail(layerPlace, "an object is a JSON object");
    obj.id = Int(o, "id", layerPlace, 0);
    std::string place = "object id " + std::to_string(obj.id);
    obj.name = Str(o, "name", place);
    obj.type = Str(o, "type", place);
    if (obj.type.empty()) obj.type = Str(o, "class", place);  // the name newer Tiled versions use
    obj.x = Float(o, "x", place, 0);
    obj.y = Float(o, "y", place, 0);
    obj.width = Float(o, "width", place, 0);
    obj.height = Float(o, "height", place, 0);
    obj.rotation = Float(o, "rotation", place, 0);
    obj.point = Bool(o, "point", place, false);
    obj.ellipse = Bool(o, "ellipse", place, false);
    if (auto g = o.find("gid"); g != o.end()) {
      // Flips of a tile object are dropped. A gid of 0 means no tile; the stage builder relies on
      // it to tell a tile object, whose y is its bottom edge, from a rectangle, whose y is its
      // top.
      obj.gid = checked.Unsigned(*g, place + " > gid") & ~kFlipBits;
    }
    if (auto poly = o.find("polygon"); poly != o.end()) {
      if (!poly->is_array() || poly->size() < 3) Fail(place, "a polygon needs at least three points");
      for (const auto& p : *poly) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
          Fail(place, "a polygon point is {\"x\": .., \"y\": ..}");
        obj.polygon.push_back({checked.Float(p["x"], place + " polygon"), checked.Float(p["y"], place + " polygon")});
      }
    }
    if (o.contains("text") || o.contains("polyline")) Fail(place, "text and polyline objects are not used by stages");
    obj.properties = Properties(o, place);
    return obj;
  }

  // Appends to the lists in `map` and calls itself for groups, so nested layers end up flat, each
  // list in file order. `prefix` carries the path for errors, as in layers[2] "Cave" > layers[0].
  void Layers(const json& list, TiledMapData& map, const std::string& prefix) const {
    if (!list.is_array()) Fail(prefix + "layers", "\"layers\" must be a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& l = list[i];
      std::string place = prefix + "layers[" + std::to_string(i) + "]";
      if (!l.is_object()) Fail(place, "a layer is a JSON object");
      std::string type = Str(l, "type", place);
      std::string name = Str(l, "name", place);
      if (!name.empty()) place += " \"" + Shortened(name) + "\"";
      if (type == "tilelayer") {
        TiledTileLayer layer;
        layer.name = name;
        if (l.contains("chunks")) Fail(place, "infinite maps are not supported: save the map with a fixed size");
        if (l.contains("encoding") && Str(l, "encoding", place) != "csv")
          Fail(place, "tile data must be saved as CSV (Map Properties > Tile Layer Format)");
        layer.width = Int(l, "width", place);
        layer.height = Int(l, "height", place);
        const json& data = Need(l, "data", place);
        // Element i is the cell in column i % width of row i / width, so the count has to match
        // exactly; the builder indexes cells by the same i.
        if (!data.is_array() || data.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
          Fail(place, "\"data\" must hold width x height tile numbers");
        layer.gids.reserve(data.size());
        for (const auto& g : data) {
          const uint32_t raw = checked.Unsigned(g, place + " data");
          layer.gids.push_back(raw & ~kFlipBits);
          // Tiled keeps a cell's flips in the top three bits: horizontal, vertical, diagonal.
          const int flip = ((raw & 0x80000000u) ? TileLayerRenderer::kFlipHorizontal : 0) |
                           ((raw & 0x40000000u) ? TileLayerRenderer::kFlipVertical : 0) |
                           ((raw & 0x20000000u) ? TileLayerRenderer::kFlipDiagonal : 0);
          // Made at the first flipped cell, at full size, so cells already read count as not
          // flipped and those to come have their slot.
          if (flip && layer.flips.empty()) layer.flips.assign(data.size(), 0);
          if (!layer.flips.empty()) layer.flips[layer.gids.size() - 1] = flip;
        }
        layer.visible = Bool(l, "visible", place, true);
        layer.opacity = Float(l, "opacity", place, 1);
        layer.offset = {Float(l, "offsetx", place, 0), Float(l, "offsety", place, 0)};
        layer.properties = Properties(l, place);
        map.tileLayers.push_back(std::move(layer));
      } else if (type == "objectgroup") {
        TiledObjectLayer layer;
        layer.name = name;
        layer.visible = Bool(l, "visible", place, true);
        layer.properties = Properties(l, place);
        for (const auto& o : checked.Array(Need(l, "objects", place), place + " > objects")) layer.objects.push_back(Object(o, place));
        map.objectLayers.push_back(std::move(layer));
      } else if (type == "group") {
        Layers(Need(l, "layers", place), map, place + " > ");
      } else if (type == "imagelayer") {
        // Image layers are the designer's reference pictures; the game draws its own backgrounds.
      } else {
        Fail(place, "unknown layer type '" + type + "'");
      }
    }
  }
};

}  // namespace

TiledMapData ParseTiledMap(const std::string& file, const std::string& text, AssetCache& assets) {
  json doc = ParseContentJson(file, text);
  MapReader r{file, assets};
  if (!doc.is_object()) r.Fail("", "a map is a JSON object");
  if (r.Str(doc, "orientation", "") != "orthogonal") r.Fail("orientation", "only orthogonal maps are supported");
  if (r.Bool(doc, "infinite", "", false)) r.Fail("infinite", "infinite maps are not supported: save with a fixed size");
  TiledMapData map;
  map.file = file;
  map.width = r.Int(doc, "width", "");
  map.height = r.Int(doc, "height", "");
  map.tileWidth = r.Int(doc, "tilewidth", "");
  map.tileHeight = r.Int(doc, "tileheight", "");
  // The builder divides by the tile sizes, so a zero must stop here.
  if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
    r.Fail("", "the map size and tile size must be positive");
  const json& tilesets = r.Need(doc, "tilesets", "");
  if (!tilesets.is_array()) r.Fail("tilesets", "\"tilesets\" must be a list");
  for (size_t i = 0; i < tilesets.size(); ++i) map.tilesets.push_back(r.Tileset(tilesets[i], i));
  r.Layers(r.Need(doc, "layers", ""), map, "");
  map.properties = r.Properties(doc, "map");

  // Every tile must come from a tileset.
  for (const auto& layer : map.tileLayers)
    for (uint32_t gid : layer.gids) {
      // 0 marks an empty cell. A tileset owns tileCount numbers from firstGid: 1 and 64 cover 1 to
      // 64, so 65 needs another tileset. Flip bits must be gone by now, or a flipped tile would
      // look like a huge number in no tileset.
      if (gid == 0) continue;
      bool known = false;
      for (const auto& ts : map.tilesets)
        known |= gid >= ts.firstGid && gid < ts.firstGid + static_cast<uint32_t>(ts.tileCount);
      // Without this check the builder would leave such a cell undrawn and without collision, and
      // say nothing.
      if (!known) r.Fail("layer \"" + layer.name + "\"", "tile " + std::to_string(gid) + " is in no tileset");
    }
  return map;
}

}  // namespace engine
