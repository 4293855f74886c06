#include "map_analysis.h"

#include <algorithm>
#include <cmath>

namespace stage_lint {

bool LethalColumn(const StageMap& map, int column, int* lethalTop, bool* lava) {
  bool found = false;
  // Each stretch of air, from the top down; its floor is the first cell under it that is not air.
  for (int row = 0; row < map.height;) {
    if (map.At(column, row) != Cell::kAir) {
      ++row;
      continue;
    }
    const int top = row;
    while (row < map.height && map.At(column, row) == Cell::kAir) ++row;
    if (map.At(column, row) == Cell::kLethal) {
      found = true;
      if (lethalTop) *lethalTop = top;
      if (lava) *lava = row < map.height;
    }
  }
  return found;
}

namespace {

// The surface row of a gap's rim: the top of the ground beside the gap at the height of the gap's floor (the
// ground below when the rim is lower there).
int RimSurface(const StageMap& map, int column, int floorRow) {
  int row = std::min(floorRow, map.height - 1);
  if (map.At(column, row) == Cell::kAir) {
    while (row < map.height - 1 && map.At(column, row) == Cell::kAir) ++row;
    return row;
  }
  while (row > 0 && map.At(column, row - 1) != Cell::kAir) --row;
  return row;
}

}  // namespace

std::vector<Gap> LethalGaps(const StageMap& map) {
  std::vector<Gap> gaps;
  for (int column = 0; column < map.width;) {
    int top = 0;
    bool lava = false;
    if (!LethalColumn(map, column, &top, &lava)) {
      ++column;
      continue;
    }
    Gap gap{column, column, lava, 0};
    while (gap.last + 1 < map.width && LethalColumn(map, gap.last + 1)) ++gap.last;
    // The floor of the gap: where its air ends (the lava's surface, or the map's bottom edge).
    int floorRow = top;
    while (floorRow < map.height && map.At(column, floorRow) == Cell::kAir) ++floorRow;
    int rim = -1;
    for (int side : {gap.first - 1, gap.last + 1})
      if (side >= 0 && side < map.width) rim = std::max(rim, RimSurface(map, side, floorRow));
    gap.rimRow = rim < 0 ? top : rim;
    gaps.push_back(gap);
    column = gap.last + 1;
  }
  return gaps;
}

bool LethalBelow(const StageMap& map, float x, float y) {
  const int column = map.Column(x);
  for (int row = std::max(0, map.Row(y)); row <= map.height; ++row) {
    const Cell c = map.At(column, row);
    if (c == Cell::kLethal) return true;
    if (c != Cell::kAir) return false;
  }
  return true;
}

int ObjectColumn(const StageMap& map, float x) { return map.Column(x); }
int ObjectRow(const StageMap& map, float y) { return map.Row(y + 0.01f); }

std::string CellName(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

}  // namespace stage_lint
