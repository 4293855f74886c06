#include "sketch_map.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace stage_sketch {

using nlohmann::json;

namespace {

constexpr int kTile = 16;

// Tile ids shared by every world's tileset (firstgid 1 is added when writing).
enum Tile : int {
  kGrassTopLeft = 0, kGrassTop = 1, kGrassTopRight = 2, kGrassTopSingle = 3,
  kLedgeLeft = 4, kLedgeMiddle = 5, kLedgeRight = 6, kLedgeSingle = 7,
  kEarthLeft = 8, kEarthFill = 9, kEarthRight = 10, kEarthSingle = 11, kEarthStony = 12,
  kStoneBricks = 14, kEarthBottomLeft = 16, kEarthBottom = 17, kEarthBottomRight = 18, kEarthBottomSingle = 19,
  kWoodPlanks = 21, kBridge = 22, kWaterSurface = 23, kWaterDeep = 24,
  kFlowerRed = 26, kFlowerPurple = 27, kGrassTuft = 28, kRock = 29, kGrassTopFlowers = 31,
  kLavaSurface = 32, kLavaDeep = 33,  // only in tilesets that have lava
  kSlopeUp = 34, kSlopeDown = 35, kSlopeUpLow = 36, kSlopeUpHigh = 37, kSlopeDownHigh = 38, kSlopeDownLow = 39,
  kThinLedgeLeft = 40, kThinLedgeMiddle = 41, kThinLedgeRight = 42, kThinLedgeSingle = 43,
  kUnderSlopeUp = 44, kUnderSlopeDown = 45, kUnderSlopeUpLow = 46, kUnderSlopeDownLow = 47,
};

struct Grid {
  const std::vector<std::string>& rows;
  int width;
  char At(int x, int y) const {
    if (y < 0) return ' ';
    if (y >= static_cast<int>(rows.size())) return '#';  // the ground goes on below the map
    if (x < 0 || x >= width) return At(x < 0 ? 0 : width - 1, y);
    return x < static_cast<int>(rows[y].size()) ? rows[y][x] : ' ';
  }
};

bool Slope(char c) { return c == '/' || c == '\\' || c == '<' || c == '>'; }
// Ground goes on under and beside a slope: no grass or edge where earth meets one. A hidden room's cover looks like
// the ground around it, so the ground is drawn as if the room were earth.
bool Earth(char c) { return c == '#' || c == '%' || Slope(c); }

// A 1:2 slope takes two cells per step, its lower tile first uphill: in a run of '<' (or '>') the cells go low,
// high (high, low), counted from the run's left end. The tile of the slope cell at (x, y).
int SlopeTile(const Grid& g, int x, int y) {
  const char c = g.At(x, y);
  if (c == '/') return kSlopeUp;
  if (c == '\\') return kSlopeDown;
  int fromStart = 0;
  while (x - fromStart - 1 >= 0 && g.At(x - fromStart - 1, y) == c) ++fromStart;
  const bool first = fromStart % 2 == 0;
  if (c == '<') return first ? kSlopeUpLow : kSlopeUpHigh;
  return first ? kSlopeDownHigh : kSlopeDownLow;
}

int GroundTile(const Grid& g, int x, int y) {
  // Under a slope's foot its grass reaches into the ground below.
  if (const char above = g.At(x, y - 1); Slope(above)) {
    switch (SlopeTile(g, x, y - 1)) {
      case kSlopeUp: return kUnderSlopeUp;
      case kSlopeDown: return kUnderSlopeDown;
      case kSlopeUpLow: return kUnderSlopeUpLow;
      case kSlopeDownLow: return kUnderSlopeDownLow;
      default: break;
    }
  }
  bool up = Earth(g.At(x, y - 1)), down = Earth(g.At(x, y + 1));
  bool left = Earth(g.At(x - 1, y)), right = Earth(g.At(x + 1, y));
  unsigned variety = static_cast<unsigned>(x * 7 + y * 13) % 11;
  if (!up) {
    if (left && right) return variety == 3 ? kGrassTopFlowers : kGrassTop;
    if (right) return kGrassTopLeft;
    if (left) return kGrassTopRight;
    return kGrassTopSingle;
  }
  if (!down) {
    if (left && right) return kEarthBottom;
    if (right) return kEarthBottomLeft;
    if (left) return kEarthBottomRight;
    return kEarthBottomSingle;
  }
  if (left && right) return variety == 5 ? kEarthStony : kEarthFill;
  if (right) return kEarthLeft;
  if (left) return kEarthRight;
  return kEarthSingle;
}

// A run of `letter` auto-tiled: its left end, middle, right end, or a single cell.
int RunTile(const Grid& g, int x, int y, char letter, int left, int middle, int right, int single) {
  bool hasLeft = g.At(x - 1, y) == letter, hasRight = g.At(x + 1, y) == letter;
  if (hasLeft && hasRight) return middle;
  if (hasRight) return left;
  if (hasLeft) return right;
  return single;
}

json Rect(int id, const std::string& name, float x, float y, float w, float h, json props = json::array()) {
  return {{"id", id}, {"name", name}, {"type", ""}, {"x", x}, {"y", y}, {"width", w}, {"height", h},
          {"rotation", 0}, {"visible", true}, {"properties", props}};
}

json Prop(const std::string& name, const json& value) {
  std::string type = value.is_boolean() ? "bool" : value.is_number_integer() ? "int" : value.is_number() ? "float" : "string";
  return {{"name", name}, {"type", type}, {"value", value}};
}

}  // namespace

json BuildMap(const Sketch& s) {
  const int width = s.Width(), height = s.Height();
  // The terrain sees the tile an object letter stands in; the objects are read from the sketch as drawn.
  std::vector<std::string> terrain = s.rows;
  for (auto& row : terrain)
    for (char& c : row)
      if (auto o = s.objects.find(c); o != s.objects.end() && o->second.underlay) c = o->second.underlay;
  Grid g{terrain, width};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const char c = g.At(x, y);
      if ((c != '<' && c != '>') || (x > 0 && g.At(x - 1, y) == c)) continue;
      int run = 1;
      while (x + run < width && g.At(x + run, y) == c) ++run;
      if (run % 2 != 0)
        throw SketchError(s.file, s.rowLines[static_cast<size_t>(y)],
                          "column " + std::to_string(x) + ": a 1:2 slope takes two cells per step of rise, '" +
                              std::string(2, c) + "', and this run of " + std::to_string(run) + " is odd");
    }

  std::vector<int> ground(width * height, 0), decor(width * height, 0), water(width * height, 0);
  json objects = json::array(), zones = json::array();
  std::map<std::pair<int, int>, int> idAt;  // (column, row) -> id of the object placed there
  std::map<int, int> lineOf;                 // object id -> the file line of its first property
  int nextId = 1;
  auto placeObject = [&](const SketchObjectType& type, int x, int y) {
    json props = json::array();
    if (auto p = s.properties.find({x, y}); p != s.properties.end()) {
      for (const auto& [key, prop] : p->second) props.push_back(Prop(key, prop.value));
      lineOf[nextId] = p->second.begin()->second.line;
    }
    idAt[{x, y}] = nextId;
    // Objects stand on the bottom middle of their cell.
    objects.push_back({{"id", nextId}, {"name", type.name}, {"type", type.name},
                       {"x", x * kTile + kTile / 2.0}, {"y", (y + 1) * kTile}, {"width", 0}, {"height", 0},
                       {"rotation", 0}, {"point", true}, {"visible", true}, {"properties", props}});
    ++nextId;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      char c = g.At(x, y);
      int i = y * width + x;
      if (auto o = s.objects.find(s.At(x, y)); o != s.objects.end()) {
        placeObject(o->second, x, y);
        if (!o->second.underlay) continue;
      }
      switch (c) {
        case '#': ground[i] = GroundTile(g, x, y) + 1; break;
        case '%': break;  // a hidden room's cover, below
        case '=': ground[i] = RunTile(g, x, y, '=', kLedgeLeft, kLedgeMiddle, kLedgeRight, kLedgeSingle) + 1; break;
        case '-':
          ground[i] = RunTile(g, x, y, '-', kThinLedgeLeft, kThinLedgeMiddle, kThinLedgeRight, kThinLedgeSingle) + 1;
          break;
        case '/': case '\\': case '<': case '>': ground[i] = SlopeTile(g, x, y) + 1; break;
        case 'B': ground[i] = kStoneBricks + 1; break;
        case 'X': ground[i] = kWoodPlanks + 1; break;
        case 'b': ground[i] = kBridge + 1; break;
        case '~': water[i] = (g.At(x, y - 1) == '~' ? kWaterDeep : kWaterSurface) + 1; break;
        case '^': water[i] = (g.At(x, y - 1) == '^' ? kLavaDeep : kLavaSurface) + 1; break;
        case 'f': decor[i] = kFlowerRed + 1; break;
        case 'v': decor[i] = kFlowerPurple + 1; break;
        case 'g': decor[i] = kGrassTuft + 1; break;
        case 'r': decor[i] = kRock + 1; break;
        default: break;  // air
      }
    }

  // References to other objects ({"object": [x, y]}) become Tiled object properties holding that object's id.
  for (auto& o : objects)
    for (auto& prop : o["properties"]) {
      const int line = lineOf[o["id"].get<int>()];
      const json& v = prop["value"];
      if (!v.is_object()) continue;
      const json& at = v.contains("object") ? v["object"] : json();
      if (!at.is_array() || at.size() != 2 || !at[0].is_number_integer() || !at[1].is_number_integer())
        throw SketchError(s.file, line, "an object reference is {\"object\": [X, Y]}");
      auto target = idAt.find({at[0].get<int>(), at[1].get<int>()});
      if (target == idAt.end())
        throw SketchError(s.file, line,
                          "no object at " + at.dump() + " for the property '" + prop["name"].get<std::string>() + "'");
      prop["type"] = "object";
      prop["value"] = target->second;
    }

  // Water and lava: one zone per horizontal run of cells, merged down while the run below matches. Water is swum
  // in; lava is a fall zone, as deadly as the pit below the stage.
  for (char liquid : {'~', '^'}) {
    const bool lava = liquid == '^';
    std::vector<bool> used(width * height, false);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (g.At(x, y) != liquid || used[y * width + x]) continue;
        int x1 = x;
        while (x1 < width && g.At(x1, y) == liquid) ++x1;
        int y1 = y + 1;
        for (;; ++y1) {
          bool full = y1 < height;
          for (int k = x; full && k < x1; ++k) full = g.At(k, y1) == liquid && !used[y1 * width + k];
          if (!full) break;
        }
        for (int yy = y; yy < y1; ++yy)
          for (int k = x; k < x1; ++k) used[yy * width + k] = true;
        // A water zone's top sits a little under an open surface, so a hero on the bank beside it stays dry; under
        // more water or under a ceiling (an ice sheet over a lake) it starts at its cells' top, or the hero
        // swimming down would leave the water at each seam, and leaving it throws him up.
        bool open = lava;
        for (int k = x; k < x1 && !open; ++k) {
          const char above = g.At(k, y - 1);
          open = above != liquid && !Earth(above) && above != '=' && above != 'B' && above != 'X' && above != 'b';
        }
        const int inset = open ? (lava ? 6 : 4) : 0;
        const char* name = lava ? "FallZone" : "Water";
        zones.push_back(Rect(nextId++, name, x * kTile, y * kTile + inset, (x1 - x) * kTile, (y1 - y) * kTile - inset,
                             json::array({Prop("tag", name), Prop("layer", lava ? "Trigger" : "Water")})));
      }
  }
  // The stage's camera, bounded so the view never leaves the map, starting over the hero.
  {
    const float halfWidth = 10, halfHeight = 5.625f;
    float minX = halfWidth, maxX = std::max(minX, width - halfWidth);
    float minY = halfHeight, maxY = std::max(minY, height - halfHeight);
    float startX = minX, startY = minY;
    for (const auto& o : objects)
      if (o["type"] == "Wendlefox") {
        startX = std::clamp(o["x"].get<float>() / kTile, minX, maxX);
        startY = std::clamp(height - o["y"].get<float>() / kTile + 1.2f, minY, maxY);
      }
    auto vec = [](float a, float b) { return "[" + json(a).dump() + ", " + json(b).dump() + "]"; };
    objects.push_back({{"id", nextId++}, {"name", ""}, {"type", s.camera}, {"x", startX * kTile},
                       {"y", (height - startY) * kTile}, {"width", 0}, {"height", 0}, {"rotation", 0},
                       {"point", true}, {"visible", true},
                       {"properties", json::array({Prop("minXAndY", vec(minX, minY)), Prop("maxXAndY", vec(maxX, maxY))})}});
  }
  zones.push_back(Rect(nextId++, "CameraBounds", 0, 0, width * kTile, height * kTile,
                       json::array({Prop("tag", "CameraBounds"), Prop("trigger", false)})));
  // Walls at both ends keep the hero inside the stage; they reach well above it, so he cannot jump over.
  for (int side = 0; side < 2; ++side)
    zones.push_back(Rect(nextId++, side == 0 ? "LeftWall" : "RightWall", side == 0 ? -kTile : width * kTile,
                         -8 * kTile, kTile, (height + 8) * kTile,
                         json::array({Prop("tag", "Ground"), Prop("layer", "Ground"), Prop("trigger", false)})));
  zones.push_back(Rect(nextId++, "FallZone", -4 * kTile, (height + 2) * kTile, (width + 8) * kTile, 3 * kTile,
                       json::array({Prop("tag", "FallZone"), Prop("layer", "Trigger")})));

  // Each hidden room (a connected patch of '%') gets a cover layer of its own, drawn as the ground it seems to be,
  // which fades while the hero is inside it: earth, or stone bricks or wood planks for a room in brickwork or in a
  // wooden trunk or shed (whichever of the three edges it most).
  std::vector<std::vector<int>> covers;
  {
    std::vector<bool> seen(width * height, false);
    for (int y0 = 0; y0 < height; ++y0)
      for (int x0 = 0; x0 < width; ++x0) {
        if (g.At(x0, y0) != '%' || seen[y0 * width + x0]) continue;
        std::vector<int> cover(width * height, 0);
        std::vector<std::pair<int, int>> todo{{x0, y0}}, cells;
        seen[y0 * width + x0] = true;
        int bricks = 0, planks = 0, earth = 0;  // the room's edge
        while (!todo.empty()) {
          auto [x, y] = todo.back();
          todo.pop_back();
          cells.push_back({x, y});
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            const char edge = g.At(nx, ny);
            if (edge == 'B') ++bricks;
            else if (edge == 'X') ++planks;
            else if (edge != '%' && Earth(edge)) ++earth;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny * width + nx] || edge != '%') continue;
            seen[ny * width + nx] = true;
            todo.push_back({nx, ny});
          }
        }
        for (auto [x, y] : cells)
          cover[y * width + x] = (bricks > std::max(earth, planks)   ? kStoneBricks
                                  : planks > std::max(earth, bricks) ? kWoodPlanks
                                                                     : GroundTile(g, x, y)) +
                                 1;
        covers.push_back(std::move(cover));
      }
  }

  auto tileLayer = [&](int id, const char* name, const std::vector<int>& data, json props) {
    return json{{"id", id}, {"name", name}, {"type", "tilelayer"}, {"width", width}, {"height", height},
                {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data}, {"properties", props}};
  };
  // The ground goes on past both ends for a screen's width, drawn only (the walls stop the hero), so a camera that
  // leaves the bounds for a moment shows more of the landscape instead of the void.
  constexpr int kMargin = 12;
  auto edge = [&](int id, const char* name, int fromColumn, float offsetX) {
    std::vector<int> data(kMargin * height, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < kMargin; ++x) data[y * kMargin + x] = ground[y * width + fromColumn];
    json layer{{"id", id}, {"name", name}, {"type", "tilelayer"}, {"width", kMargin}, {"height", height},
               {"x", 0}, {"y", 0}, {"offsetx", offsetX}, {"offsety", 0}, {"opacity", 1}, {"visible", true},
               {"data", data}, {"properties", json::array({Prop("collide", false)})}};
    return layer;
  };

  json map = {
      {"type", "map"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"orientation", "orthogonal"},
      {"renderorder", "right-down"}, {"infinite", false}, {"width", width}, {"height", height},
      {"tilewidth", kTile}, {"tileheight", kTile}, {"nextlayerid", 8 + static_cast<int>(covers.size())},
      {"nextobjectid", nextId},
      {"tilesets", json::array({{{"firstgid", 1}, {"source", s.tileset}}})},
      {"properties", s.name.empty() ? json::array() : json::array({Prop("name", s.name)})},
      {"layers", json::array({
                     tileLayer(1, "Water", water, json::array({Prop("collide", false), Prop("sortingOrder", -5)})),
                     tileLayer(2, "Ground", ground, json::array()),
                     tileLayer(3, "Decor", decor, json::array({Prop("collide", false)})),
                     edge(6, "EdgeLeft", 0, -kMargin * kTile), edge(7, "EdgeRight", width - 1, width * kTile),
                     {{"id", 4}, {"name", "Zones"}, {"type", "objectgroup"}, {"objects", zones}, {"visible", true},
                      {"opacity", 1}, {"x", 0}, {"y", 0}},
                     {{"id", 5}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects},
                      {"visible", true}, {"opacity", 1}, {"x", 0}, {"y", 0}},
                 })},
  };
  // The covers follow the decoration, each named for its room.
  for (size_t k = 0; k < covers.size(); ++k) {
    const std::string name = "HiddenRoom" + (covers.size() > 1 ? std::to_string(k + 1) : std::string());
    map["layers"].insert(map["layers"].begin() + 3 + static_cast<long>(k),
                         tileLayer(8 + static_cast<int>(k), name.c_str(), covers[k], json::array({Prop("type", "HiddenRoom")})));
  }
  return map;
}

namespace {

struct NamedTile {
  int id = -1;
  bool solid = false, whole = true;  // whole: no collision shape of its own (a slope has one)
};

NamedTile FindTile(const json& tileset, const std::string& name) {
  for (const json& tile : tileset.value("tiles", json::array())) {
    NamedTile t;
    bool named = false;
    for (const json& p : tile.value("properties", json::array())) {
      if (p.value("name", "") == "name") named = p.value("value", "") == name;
      if (p.value("name", "") == "solid") t.solid = p.value("value", false);
    }
    if (!named) continue;
    t.id = tile.value("id", -1);
    t.whole = !tile.contains("objectgroup");
    return t;
  }
  return {};
}

json* LayerNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"])
    if (layer.value("name", "") == name && layer.value("type", "") == "tilelayer") return &layer;
  return nullptr;
}

}  // namespace

void PaintTiles(json& map, const Sketch& s, const json& worldTileset, const json& backTileset, int backFirstGid) {
  const int width = map.at("width").get<int>(), height = map.at("height").get<int>();
  for (const Paint& p : s.paints) {
    const bool back = p.layer == "back";
    const NamedTile tile = FindTile(back ? backTileset : worldTileset, p.tile);
    if (tile.id < 0)
      throw SketchError(s.file, p.line, "the " + std::string(back ? "back " : "") + "tileset has no tile named '" +
                                            p.tile + "'");
    if (p.layer == "decor" && tile.solid)
      throw SketchError(s.file, p.line, "'" + p.tile + "' is solid: paint it on the ground layer, over ground");
    if (p.layer == "ground" && (!tile.solid || !tile.whole))
      throw SketchError(s.file, p.line, "'" + p.tile + "' is not whole ground: the ground layer takes only tiles "
                                        "that fill their cell");
    json* layer = LayerNamed(map, back ? "Back" : p.layer == "decor" ? "Decor" : "Ground");
    if (!layer && back) {
      const int id = map.value("nextlayerid", 1);
      map["nextlayerid"] = id + 1;
      map["layers"].insert(map["layers"].begin(),
                           json{{"id", id}, {"name", "Back"}, {"type", "tilelayer"}, {"width", width},
                                {"height", height}, {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true},
                                {"data", std::vector<int>(static_cast<size_t>(width) * height, 0)},
                                {"properties", json::array({Prop("collide", false)})}});
      layer = LayerNamed(map, "Back");
    }
    if (!layer) throw SketchError(s.file, p.line, "the map has no " + p.layer + " layer");
    json& data = (*layer)["data"];
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x) {
        json& cell = data[static_cast<size_t>(y) * width + x];
        if (p.layer == "ground" && cell.get<int>() == 0)
          throw SketchError(s.file, p.line, "no ground at column " + std::to_string(x) + ", row " + std::to_string(y) +
                                                " to paint over");
        cell = tile.id + (back ? backFirstGid : 1);
      }
  }
}

}  // namespace stage_sketch
