#pragma once
// What the rules ask of a map's cells: where the lethal gaps are (a fall into them kills: a pit open to the fall
// zone below the map, or lava), whether a point has death below it, and the cell an object stands in.
#include <string>
#include <vector>

#include "stage_map.h"

namespace stage_lint {

// A run of neighbouring lethal columns.
struct Gap {
  int first = 0, last = 0;  // columns
  bool lava = false;        // the gap's floor is lava (or another fall zone inside the map), not the pit below
  int rimRow = 0;           // the row of the lower rim's surface: the void must reach from here to the bottom
};

// A column is lethal when one of its stretches of air has nothing under it but a fall zone or the pit below
// the map; `lethalTop` is the top row of the lowest such stretch, `lava` whether its floor is a fall zone inside
// the map.
bool LethalColumn(const StageMap& map, int column, int* lethalTop = nullptr, bool* lava = nullptr);
std::vector<Gap> LethalGaps(const StageMap& map);
// Whether the first thing under the point (its own cell included) is lethal: lava, a fall zone, the pit below.
bool LethalBelow(const StageMap& map, float x, float y);
// The cell an object standing at (x, y) is in (objects stand on the bottom of their cell).
int ObjectColumn(const StageMap& map, float x);
int ObjectRow(const StageMap& map, float y);
std::string CellName(int column, int row);

}  // namespace stage_lint
