#pragma once
// Solid ground from a tile grid, as a stage's tile layer gives it.
//   "width", "height": the grid's size in cells; "cellSize" (1): a cell's side in the object's own units;
//   "cells": width x height numbers, row by row, the first row at the TOP (as a tile layer lists them): 0 is air,
//   1 a cell solid all over, k >= 2 a cell of the shape k - 2 (a slope, a thin ledge, a half block);
//   "shapes": the corners of those shapes one after another, each a convex polygon in a cell's own units (0 to 1
//   from its bottom-left corner, y up), and "shapeSizes": how many corners each has (3 to 8).
// The grid's bottom-left corner is at the object's origin (plus "offset"), so the cell in column c of row r covers x
// from c to c+1 and y from height-1-r to height-r, times cellSize.
// The whole cells are merged into few rectangles (greedy: the widest run first, then as many rows down as share
// it), one box shape each, so a flat floor is one shape without seams; shaped cells side by side in a row join
// while they make one convex polygon (terrain_mesher.h). See collider.h for the common fields.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/terrain_mesher.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  const std::vector<int>& cells() const { return cells_; }
  void SetGrid(int width, int height, std::vector<int> cells, float cellSize = 1);
  // The shapes that cells of value 2, 3, ... take, in a cell's own units.
  void SetShapes(std::vector<std::vector<Vec2>> shapes);
  const std::vector<std::vector<Vec2>>& shapes() const { return shapes_; }

  // The merged rectangles of the whole cells, in cells (column and row counted from the bottom-left).
  const std::vector<CellRect>& rects() const;
  // The merged polygons of the shaped cells, in cells from the grid's bottom-left.
  const std::vector<std::vector<Vec2>>& pieces() const;

  void BuildShapes(ShapeSink& sink) const override;
  void OnFieldsLoaded() override;
  static void Describe(TypeBuilder<TerrainCollider>& t);

 private:
  void Merge() const;

  int width_ = 0;
  int height_ = 0;
  float cellSize_ = 1;
  std::vector<int> cells_;
  std::vector<Vec2> shapeCorners_;  // as content lists them
  std::vector<int> shapeSizes_;
  std::vector<std::vector<Vec2>> shapes_;
  mutable std::vector<CellRect> rects_;
  mutable std::vector<std::vector<Vec2>> pieces_;
  mutable bool merged_ = false;
};

}  // namespace engine
