#pragma once
// Turns a grid of cells into few collision shapes.
// MergeCells: the whole (value 1) cells into rectangles that cover exactly those cells, without overlap. Greedy:
// scanning from the top row, each uncovered whole cell starts a rectangle that takes the longest run to the right,
// then grows downward while every cell under the run is whole and uncovered.
// MergeShapedCells: the shaped cells (value k >= 2 takes the convex polygon shapes[k - 2], in a cell's own units:
// 0 to 1 from its bottom-left corner) into convex polygons: along each row, a cell joins the polygon on its left
// while the two together are still one convex polygon of at most 8 corners (the two tiles of a gentle slope become
// one wedge, a row of half blocks one slab).
// `cells` is row by row with the first row at the top; the results count rows from the bottom.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct CellRect {
  int x = 0, y = 0;          // bottom-left cell: column, row from the bottom
  int width = 0, height = 0;  // in cells
  bool operator==(const CellRect&) const = default;
};

constexpr int kWholeCell = 1;     // a cell that is solid all over
constexpr int kFirstShapedCell = 2;  // cells from this value on take the shape of that number less this
constexpr int kMaxShapeCorners = 8;  // as many as the physics takes in one polygon

std::vector<CellRect> MergeCells(int width, int height, const std::vector<int>& cells);

// In grid units: x from the grid's left edge, y from its bottom edge; counter-clockwise.
std::vector<std::vector<Vec2>> MergeShapedCells(int width, int height, const std::vector<int>& cells,
                                                const std::vector<std::vector<Vec2>>& shapes);

// The convex hull of the points, counter-clockwise, without repeated points or points on a straight edge.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// Whether the corners (in either winding) are a convex polygon with a real area and at most 8 corners.
bool IsConvexShape(const std::vector<Vec2>& corners);

}  // namespace engine
