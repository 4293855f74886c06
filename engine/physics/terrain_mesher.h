#pragma once
// Merges the solid cells of a grid into few rectangles that cover exactly those cells, without overlap.
// Greedy: scanning from the top row, each uncovered solid cell starts a rectangle that takes the longest run to the
// right, then grows downward while every cell under the run is solid and uncovered.
// `cells` is row by row with the first row at the top; the rectangles count rows from the bottom.
#include <vector>

namespace engine {

struct CellRect {
  int x = 0, y = 0;          // bottom-left cell: column, row from the bottom
  int width = 0, height = 0;  // in cells
  bool operator==(const CellRect&) const = default;
};

std::vector<CellRect> MergeCells(int width, int height, const std::vector<int>& cells);

}  // namespace engine
