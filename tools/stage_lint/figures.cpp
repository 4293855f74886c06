// The figures of a stage's row: its length, its run, and what it holds per screen.
#include <utility>
#include <vector>

#include "map_analysis.h"
#include "stage_rules.h"

namespace stage_lint {

namespace {

constexpr float kScreen = 20;  // tiles

// Hidden rooms: each group of touching tiles of a hidden room's cover layer (type HiddenRoom), which fades while
// the hero is inside.
int HiddenRooms(const StageMap& map) {
  int rooms = 0;
  for (const TileLayer& layer : map.layers) {
    if (!layer.hidden) continue;
    std::vector<bool> seen(layer.tiles.size(), false);
    for (size_t start = 0; start < layer.tiles.size(); ++start) {
      if (!layer.tiles[start] || seen[start]) continue;
      ++rooms;
      std::vector<size_t> todo{start};
      seen[start] = true;
      while (!todo.empty()) {
        const int i = static_cast<int>(todo.back());
        todo.pop_back();
        const int column = i % layer.width, row = i / layer.width;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (!layer.At(column + dx, row + dy)) continue;
          const size_t j = static_cast<size_t>((row + dy) * layer.width + column + dx);
          if (!seen[j]) seen[j] = true, todo.push_back(j);
        }
      }
    }
  }
  return rooms;
}

}  // namespace

Figures Measure(const Stage& stage, const ObjectKinds& kinds) {
  const StageMap& map = stage.map;
  Figures f;
  f.tiles = map.width;
  f.screens = static_cast<float>(map.width) / kScreen;
  f.runSeconds = stage.run.exitSeconds;
  f.hiddenRooms = HiddenRooms(map);
  for (const MapObject& o : map.objects) {
    const ObjectKind* k = kinds.Find(o.type);
    if (!k) continue;
    f.enemies += k->kind == "enemy";
    f.hazards += k->kind == "hazard";
    f.pickups += k->kind == "pickup";
    f.checkpoints += k->kind == "checkpoint";
    if (k->star) {
      ++f.stars;
      // On a pool's bed: in water, with ground right under it.
      const int column = ObjectColumn(map, o.x), row = ObjectRow(map, o.y);
      if (map.At(column, row) == Cell::kWater && map.At(column, row + 1) == Cell::kSolid) ++f.starsOnPoolBed;
    }
  }
  return f;
}

}  // namespace stage_lint
