// The rules that read a stage's map (and its sketch): object kinds, the sketch's objects, lone tiles, the void
// under lethal gaps and the HUD band.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "map_analysis.h"
#include "stage_rules.h"

namespace stage_lint {

namespace {

constexpr float kSketchSlack = 1.5f;  // tiles an object may have been moved in the editor from its sketch cell

std::string Tiles(float n) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << n;
  return s.str();
}

// The cells the map's "floatingTiles" property names ("64,11 117,7": column,row pairs).
std::set<std::pair<int, int>> MeantToFloat(const StageMap& map) {
  std::set<std::pair<int, int>> cells;
  std::istringstream words(map.properties.value("floatingTiles", ""));
  std::string pair;
  while (words >> pair) {
    int column = 0, row = 0;
    char comma = 0;
    std::istringstream p(pair);
    if (p >> column >> comma >> row && comma == ',') cells.insert({column, row});
  }
  return cells;
}

// Ground, or the ground that goes on under the map's bottom row.
bool Solid(const StageMap& map, int column, int row) {
  return row >= map.height ? column >= 0 && column < map.width : map.At(column, row) == Cell::kSolid;
}

// The decorations that stand on ground or hang from it, and those joined to one of them side by side or one over
// the other: a tree drawn in several tiles stands on its trunk's foot, its crown beside the trunk's top.
std::set<std::pair<int, int>> HeldDecorations(const StageMap& map, const TileLayer& layer) {
  std::set<std::pair<int, int>> held;
  std::vector<std::pair<int, int>> todo;
  for (int row = 0; row < map.height; ++row)
    for (int column = 0; column < map.width; ++column)
      if (layer.At(column, row) && (Solid(map, column, row + 1) || Solid(map, column, row - 1)) &&
          held.insert({column, row}).second)
        todo.push_back({column, row});
  while (!todo.empty()) {
    const auto [column, row] = todo.back();
    todo.pop_back();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int c = column + dx, r = row + dy;
      if (c >= 0 && c < map.width && r >= 0 && r < map.height && layer.At(c, r) && held.insert({c, r}).second)
        todo.push_back({c, r});
    }
  }
  return held;
}

}  // namespace

void CheckObjectKinds(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks) {
  std::set<std::string> missing;
  for (const MapObject& o : stage.map.objects)
    if (!kinds.Find(o.type)) missing.insert(o.type);
  for (const std::string& type : missing)
    breaks.push_back({stage.Name(), rule::kUnknownObject,
                      "the stage places " + type + ", which " + kinds.file() + " does not list: add its kind there"});
}

void CheckSketchObjects(const Stage& stage, std::vector<Break>& breaks) {
  if (!stage.sketch) return;
  const StageMap& map = stage.map;
  std::vector<bool> taken(map.objects.size(), false);
  for (const stage_sketch::SketchObject& s : stage_sketch::SketchObjects(*stage.sketch)) {
    // Where the sketch tool puts it: the bottom middle of its cell.
    const float x = static_cast<float>(s.x) + 0.5f, y = static_cast<float>(map.height - 1 - s.y);
    int best = -1;
    float bestDistance = kSketchSlack;
    for (size_t i = 0; i < map.objects.size(); ++i) {
      const MapObject& o = map.objects[i];
      const float d = std::hypot(o.x - x, o.y - y);
      if (!taken[i] && o.type == s.type && d <= bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    if (best >= 0) {
      taken[static_cast<size_t>(best)] = true;
      continue;
    }
    std::string detail = s.type + " ('" + std::string(1, s.letter) + "', sketch line " + std::to_string(s.line) +
                         ") at " + CellName(s.x, s.y) + " is not in the map";
    for (const TileLayer& layer : map.layers)
      if (const TileInfo* t = layer.inside ? layer.At(s.x, s.y) : nullptr; t && !t->name.empty())
        detail += "; the map has a " + t->name + " tile there";
    breaks.push_back({stage.Name(), rule::kSketchObject, detail});
  }
}

void CheckLoneTiles(const Stage& stage, std::vector<Break>& breaks) {
  const StageMap& map = stage.map;
  const auto meant = MeantToFloat(map);
  for (const TileLayer& layer : map.layers) {
    if (!layer.inside || layer.width != map.width || layer.height != map.height) continue;
    const bool decor = layer.name == "Decor";
    const std::set<std::pair<int, int>> held = decor ? HeldDecorations(map, layer) : std::set<std::pair<int, int>>{};
    for (int row = 0; row < map.height; ++row)
      for (int column = 0; column < map.width; ++column) {
        const TileInfo* t = layer.At(column, row);
        if (!t || meant.count({column, row})) continue;
        bool lone = false;
        if (decor) {
          lone = !held.count({column, row});
        } else if (layer.collide && t->solid) {
          lone = true;
          for (int dy = -1; dy <= 1 && lone; ++dy)
            for (int dx = -1; dx <= 1 && lone; ++dx)
              if ((dx || dy) && Solid(map, column + dx, row + dy)) lone = false;
        }
        if (lone)
          breaks.push_back({stage.Name(), rule::kLoneTile,
                            "a lone " + (t->name.empty() ? std::string("tile") : t->name) + " floats at " +
                                CellName(column, row) + " (layer " + layer.name + ")"});
      }
  }
}

void CheckGapVoids(const Stage& stage, std::vector<Break>& breaks) {
  const StageMap& map = stage.map;
  for (const Gap& gap : LethalGaps(map)) {
    std::vector<int> open;  // columns where the void does not reach the bottom
    for (int column = gap.first; column <= gap.last; ++column) {
      bool dark = true;
      for (int row = gap.rimRow; row < map.height && dark; ++row)
        if (map.At(column, row) == Cell::kAir && !map.DarkAt(column, row)) dark = false;
      if (!dark) open.push_back(column);
    }
    if (open.empty()) continue;
    breaks.push_back({stage.Name(), rule::kGapVoid,
                      std::string(gap.lava ? "the lava" : "the pit") + " at columns " + std::to_string(gap.first) +
                          "-" + std::to_string(gap.last) + " shows no dark void from row " +
                          std::to_string(gap.rimRow) + " down on " + std::to_string(open.size()) + " of its " +
                          std::to_string(gap.last - gap.first + 1) + " columns (first: column " +
                          std::to_string(open.front()) + ")"});
  }
}

void CheckHudBand(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks) {
  const RunRecord& run = stage.run;
  if (!run.played || run.halfHeight <= 0) return;
  // With the camera at its highest, the band covers [top - band, top]; lower cameras show less of the map's top.
  const float highestViewTop = run.cameraHighest + run.halfHeight;
  const float clearBelow = highestViewTop - run.hudBand;
  for (const MapObject& o : stage.map.objects) {
    const ObjectKind* k = kinds.Find(o.type);
    if (!k || !ObjectKinds::MustBeSeen(k->kind)) continue;
    const float top = o.height > 0 ? o.bottom + o.height : o.y + 1;  // a point object fills its cell at the least
    if (top <= clearBelow + 0.01f) continue;
    breaks.push_back({stage.Name(), rule::kUnderHud,
                      o.type + " at " + CellName(ObjectColumn(stage.map, o.x), ObjectRow(stage.map, o.y)) +
                          " reaches " + Tiles(top - clearBelow) +
                          " tiles into the HUD band even with the camera at its "
                          "highest"});
  }
}

}  // namespace stage_lint
