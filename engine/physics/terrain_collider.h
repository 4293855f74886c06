#pragma once
// Solid ground from a tile grid, as a stage's tile layer gives it.
//   "width", "height": the grid's size in cells; "cellSize" (1): a cell's side in the object's own units;
//   "cells": width x height numbers, row by row, the first row at the TOP (as a tile layer lists them); non-zero
//   means solid. The grid's bottom-left corner is at the object's origin (plus "offset"), so the cell in column c of
//   row r covers x from c to c+1 and y from height-1-r to height-r, times cellSize.
// The solid cells are merged into few rectangles (greedy: the widest run first, then as many rows down as share
// it), one box shape each, so a flat floor is one shape without seams. See collider.h for the common fields.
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

  // The merged rectangles, in cells (column and row counted from the bottom-left).
  const std::vector<CellRect>& rects() const;

  void BuildShapes(ShapeSink& sink) const override;
  void OnFieldsLoaded() override;
  static void Describe(TypeBuilder<TerrainCollider>& t);

 private:
  int width_ = 0;
  int height_ = 0;
  float cellSize_ = 1;
  std::vector<int> cells_;
  mutable std::vector<CellRect> rects_;
  mutable bool merged_ = false;
};

}  // namespace engine
