#include "back_fill.h"

#include <algorithm>

namespace stage_backs {

using nlohmann::json;

namespace {

json* TileLayerNamed(json& map, const std::string& name) {
  for (json& layer : map["layers"])
    if (layer.value("type", "") == "tilelayer" && layer.value("name", "") == name) return &layer;
  return nullptr;
}

std::vector<int> Cells(const json* layer, int width, int height) {
  std::vector<int> cells(static_cast<size_t>(width) * height, 0);
  if (!layer) return cells;
  const json& data = layer->at("data");
  if (!data.is_array() || data.size() != cells.size()) throw BackError("layer '" + layer->value("name", "") + "' is not the map's size");
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = data[i].is_number_integer() ? data[i].get<int>() : 0;
  return cells;
}

}  // namespace

WorldTiles WorldTilesOf(const json& tileset, int firstGid) {
  WorldTiles world;
  world.tilecount = tileset.value("tilecount", 0);
  for (const json& tile : tileset.value("tiles", json::array()))
    for (const json& p : tile.value("properties", json::array())) {
      if (p.value("name", "") != "name") continue;
      const std::string name = p.value("value", std::string());
      const int gid = firstGid + tile.value("id", 0);
      if (name.rfind("lava", 0) == 0) world.lava.insert(gid);
      if (name.rfind("slope_", 0) == 0 || name.rfind("thin_ledge_", 0) == 0) world.seeThrough.insert(gid);
    }
  return world;
}

std::vector<Gap> LethalGaps(const std::vector<int>& ground, const std::vector<int>& liquid, const std::set<int>& lava,
                            int width, int height) {
  auto open = [&](int x, int y) { return !ground[y * width + x] && !liquid[y * width + x]; };
  auto isLava = [&](int x, int y) { return lava.count(liquid[y * width + x]) > 0; };
  // The floor of the column's lethal stretch of open cells: the map's bottom edge or the top of lava under it;
  // -1 when falling down the column costs nothing.
  auto lethalFloor = [&](int x) {
    int found = -1;
    for (int y = 0; y < height;) {
      if (!open(x, y)) {
        if (isLava(x, y) && (y == 0 || !isLava(x, y - 1)) && !ground[y * width + x]) found = y;
        ++y;
        continue;
      }
      while (y < height && open(x, y)) ++y;
      if (y == height) found = height;
    }
    return found;
  };
  // The rim beside a gap: the top of the ground that stands at the height of the gap's floor (or, where that is
  // open, of the ground below it).
  auto rimBeside = [&](int x, int floor) {
    if (x < 0 || x >= width) return -1;
    int y = std::min(floor, height - 1);
    if (open(x, y)) {
      while (y < height - 1 && open(x, y)) ++y;
      return y;
    }
    while (y > 0 && !open(x, y - 1)) --y;
    return y;
  };
  std::vector<Gap> gaps;
  for (int x = 0; x < width;) {
    const int floor = lethalFloor(x);
    if (floor < 0) {
      ++x;
      continue;
    }
    Gap gap{x, x, 0};
    while (gap.x1 + 1 < width && lethalFloor(gap.x1 + 1) >= 0) ++gap.x1;
    gap.rim = std::max({0, rimBeside(gap.x0 - 1, floor), rimBeside(gap.x1 + 1, floor)});
    gaps.push_back(gap);
    x = gap.x1 + 1;
  }
  return gaps;
}

std::string BackTilesetOf(const json& map) {
  const json& tilesets = map.at("tilesets");
  if (!tilesets.is_array() || tilesets.empty() || !tilesets[0].contains("source"))
    throw BackError("the map names no world tileset");
  std::string source = tilesets[0].at("source").get<std::string>();
  const auto dot = source.rfind(".tsj");
  if (dot == std::string::npos) throw BackError("the world tileset '" + source + "' is not a .tsj");
  return source.substr(0, dot) + "_back.tsj";
}

void FillBack(json& map, const WorldTiles& world) {
  const int width = map.at("width").get<int>(), height = map.at("height").get<int>();
  if (width <= 0 || height <= 0) throw BackError("the map has no size");
  if (world.tilecount >= kBackFirstGid - 1) throw BackError("the world tileset has too many tiles for the back tiles' place");
  const json* groundLayer = TileLayerNamed(map, "Ground");
  if (!groundLayer) throw BackError("the map has no Ground layer");
  const std::vector<int> ground = Cells(groundLayer, width, height);
  const std::vector<int> liquid = Cells(TileLayerNamed(map, "Water"), width, height);

  // The back tileset sits at kBackFirstGid; a map that had it elsewhere has its Back cells moved along.
  const std::string backSource = BackTilesetOf(map);
  int oldFirst = 0;
  json& tilesets = map["tilesets"];
  for (auto it = tilesets.begin(); it != tilesets.end(); ++it)
    if (it->value("source", "") == backSource) {
      oldFirst = it->at("firstgid").get<int>();
      tilesets.erase(it);
      break;
    }
  tilesets.push_back({{"firstgid", kBackFirstGid}, {"source", backSource}});

  json* backLayer = TileLayerNamed(map, "Back");
  if (!backLayer) {
    const int id = map.value("nextlayerid", 1);
    map["nextlayerid"] = id + 1;
    map["layers"].insert(map["layers"].begin(),
                         json{{"data", std::vector<int>(static_cast<size_t>(width) * height, 0)}, {"height", height},
                              {"id", id}, {"name", "Back"}, {"opacity", 1},
                              {"properties", json::array({{{"name", "collide"}, {"type", "bool"}, {"value", false}}})},
                              {"type", "tilelayer"}, {"visible", true}, {"width", width}, {"x", 0}, {"y", 0}});
    backLayer = TileLayerNamed(map, "Back");
  }
  std::vector<int> back = Cells(backLayer, width, height);
  if (oldFirst > 0)
    for (int& gid : back)
      if (gid >= oldFirst && gid < oldFirst + (kBackFirstGid - 1)) gid = gid - oldFirst + kBackFirstGid;

  // The void down every lethal gap.
  std::vector<bool> voided(back.size(), false);
  for (const Gap& gap : LethalGaps(ground, liquid, world.lava, width, height))
    for (int x = gap.x0; x <= gap.x1; ++x)
      for (int y = gap.rim; y < height; ++y) {
        const int i = y * width + x;
        if (ground[i] || liquid[i]) continue;
        back[i] = kBackFirstGid + (y < gap.rim + 2 ? kPitShaft : kPitDeep);
        voided[i] = true;
      }

  // Caves: a low run of open cells under a thick roof, standing on ground (or on a void's top), water and all.
  // Slopes and jump-through ledges are partly open: they belong to the run (the wall shows through them) but add
  // nothing to its height.
  std::vector<bool> cave(back.size(), false);
  auto seeThrough = [&](int i) { return world.seeThrough.count(ground[i]) > 0; };
  auto closed = [&](int i) { return (ground[i] && !seeThrough(i)) || voided[i]; };
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height;) {
      if (closed(y * width + x)) {
        ++y;
        continue;
      }
      const int top = y;
      int air = 0;  // the run's cells out of the water: a flooded tunnel is as low as its air
      for (; y < height && !closed(y * width + x); ++y)
        air += liquid[y * width + x] || seeThrough(y * width + x) ? 0 : 1;
      // Roof and floor are two rows deep at the least (a void below counts), so a floating ledge makes neither.
      auto solid = [&](int row) { return row >= height || ground[row * width + x] || voided[row * width + x]; };
      const bool roof = top >= 2 && ground[(top - 1) * width + x] && ground[(top - 2) * width + x];
      const bool floor = y < height && solid(y + 1);
      if (roof && floor && air <= kCaveHeight)
        for (int k = top; k < y; ++k) cave[k * width + x] = true;
    }
  std::vector<bool> seen(back.size(), false);
  for (size_t start = 0; start < cave.size(); ++start) {
    if (!cave[start] || seen[start]) continue;
    std::vector<size_t> region{start}, todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      const size_t i = todo.back();
      todo.pop_back();
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) continue;
        const size_t j = static_cast<size_t>(n[1]) * width + n[0];
        if (cave[j] && !seen[j]) {
          seen[j] = true;
          region.push_back(j);
          todo.push_back(j);
        }
      }
    }
    if (region.size() < static_cast<size_t>(kSmallestCave)) continue;
    for (size_t i : region)
      if (!back[i]) back[i] = kBackFirstGid + kCaveWall;
  }

  // Behind a hidden room (a tile layer of type HiddenRoom) lies the room's wall, seen once its cover fades.
  for (const json& layer : map["layers"]) {
    bool room = false;
    for (const json& p : layer.value("properties", json::array()))
      room |= p.value("name", "") == "type" && p.value("value", json()) == "HiddenRoom";
    if (!room || layer.value("type", "") != "tilelayer") continue;
    const std::vector<int> cover = Cells(&layer, width, height);
    for (size_t i = 0; i < cover.size(); ++i)
      if (cover[i] && !back[i] && !voided[i]) back[i] = kBackFirstGid + kCaveWall;
  }

  (*backLayer)["data"] = back;
}

}  // namespace stage_backs
