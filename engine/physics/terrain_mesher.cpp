/*
 * Covers a grid's solid cells with rectangles in one scan; a mask of covered cells keeps later
 * rectangles off those already taken.
 */
#include "engine/physics/terrain_mesher.h"

#include <cstddef>

namespace engine {

std::vector<CellRect> MergeCells(int width, int height, const std::vector<int>& cells) {
  std::vector<CellRect> rects;
  if (width <= 0 || height <= 0) return rects;
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<char> covered(w * static_cast<std::size_t>(height), 0);
  auto free = [&](int row, int col) {
    std::size_t i = static_cast<std::size_t>(row) * w + static_cast<std::size_t>(col);
    // Cells beyond the end of a short list count as empty.
    return i < cells.size() && cells[i] != 0 && !covered[i];
  };
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      if (!free(row, col)) continue;
      int run = 1;
      while (col + run < width && free(row, col + run)) ++run;
      int rows = 1;
      for (bool whole = true; row + rows < height && whole;) {
        for (int k = 0; k < run && whole; ++k) whole = free(row + rows, col + k);
        if (whole) ++rows;
      }
      for (int r = row; r < row + rows; ++r)
        for (int k = col; k < col + run; ++k) covered[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(k)] = 1;
      // Flips to rows from the bottom: in a grid 5 high, a rectangle from row 1 with 2 rows gets y
      // = 5 - 1 - 2 = 2.
      rects.push_back({col, height - row - rows, run, rows});
      // The loop's own ++col makes up the last step past the run.
      col += run - 1;
    }
  }
  return rects;
}

}  // namespace engine
