/*
 * Checks tile grid content and turns it into collision shapes. The setters and the content loader
 * store the cells and the unit shapes and clear merged_; the next call of rects() or pieces() runs
 * the mesher and keeps its result until the grid changes again. BuildShapes scales that result
 * from cells to the object's units, adds the offset and hands it to a ShapeSink.
 */
#include "engine/physics/terrain_collider.h"

#include <string>

#include "engine/content/content_error.h"
#include "engine/physics/shape_sink.h"

namespace engine {

void TerrainCollider::SetGrid(int width, int height, std::vector<int> cells, float cellSize) {
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
  cellSize_ = cellSize;
  // Cleared before Rebuild, or a BuildShapes call that follows would still get the rectangles of
  // the old grid.
  merged_ = false;
  Rebuild();
}

void TerrainCollider::SetShapes(std::vector<std::vector<Vec2>> shapes) {
  shapes_ = std::move(shapes);
  merged_ = false;
  Rebuild();
}

void TerrainCollider::OnFieldsLoaded() {
  // The signs are tested before the casts, since a negative int would become a huge size_t. A grid
  // of 0 x 0 with no cells passes.
  if (width_ < 0 || height_ < 0 || static_cast<size_t>(width_) * static_cast<size_t>(height_) != cells_.size())
    throw ContentError("", "TerrainCollider > cells",
                       "expected width x height = " + std::to_string(width_) + " x " + std::to_string(height_) +
                           " cells, found " + std::to_string(cells_.size()));
  // Written as a negation so that NaN is refused too.
  if (!(cellSize_ > 0)) throw ContentError("", "TerrainCollider > cellSize", "the cell size must be above 0");
  shapes_.clear();
  // The first corner not yet used: sizes 3 and 4 take corners 0 to 2 and 3 to 6, and next ends at
  // 7, which must be the length of the list.
  size_t next = 0;
  for (int size : shapeSizes_) {
    if (size < 3 || size > kMaxShapeCorners || next + static_cast<size_t>(size) > shapeCorners_.size())
      throw ContentError("", "TerrainCollider > shapeSizes",
                         "each shape has 3 to 8 corners, and the sizes add up to the corners in \"shapes\"");
    std::vector<Vec2> shape(shapeCorners_.begin() + static_cast<std::ptrdiff_t>(next),
                            shapeCorners_.begin() + static_cast<std::ptrdiff_t>(next + static_cast<size_t>(size)));
    if (!IsConvexShape(shape))
      throw ContentError("", "TerrainCollider > shapes", "shape " + std::to_string(shapes_.size()) + " is not convex");
    shapes_.push_back(std::move(shape));
    next += static_cast<size_t>(size);
  }
  if (next != shapeCorners_.size())
    throw ContentError("", "TerrainCollider > shapes", "the sizes in \"shapeSizes\" leave corners over");
  // Needs shapes_ filled above: with two shapes, 2 and 3 are valid and 4 is refused.
  for (int cell : cells_)
    if (cell < 0 || cell >= kFirstShapedCell + static_cast<int>(shapes_.size()))
      throw ContentError("", "TerrainCollider > cells",
                         "a cell is 0 (air), 1 (solid) or 2 and up (one of the " + std::to_string(shapes_.size()) +
                             " shapes); found " + std::to_string(cell));
  merged_ = false;
}

void TerrainCollider::Merge() const {
  if (merged_) return;
  rects_ = MergeCells(width_, height_, cells_);
  pieces_ = MergeShapedCells(width_, height_, cells_, shapes_);
  merged_ = true;
}

const std::vector<CellRect>& TerrainCollider::rects() const {
  Merge();
  return rects_;
}

const std::vector<std::vector<Vec2>>& TerrainCollider::pieces() const {
  Merge();
  return pieces_;
}

void TerrainCollider::BuildShapes(ShapeSink& sink) const {
  const Vec2 origin = offset();
  for (const CellRect& r : rects()) {
    // AddBox wants the centre. With cellSize 2, a rectangle at x 1, y 0 of 3 x 1 cells has size
    // (6, 2), corner (2, 0) and centre (5, 1) before the offset.
    Vec2 size{r.width * cellSize_, r.height * cellSize_};
    Vec2 corner{r.x * cellSize_, r.y * cellSize_};
    sink.AddBox(origin + corner + size * 0.5f, size);
  }
  for (const std::vector<Vec2>& piece : pieces()) {
    std::vector<Vec2> corners;
    corners.reserve(piece.size());
    for (Vec2 p : piece) corners.push_back(origin + p * cellSize_);
    sink.AddPolygon(corners);
  }
}

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& t) {
  DescribeCommon(t);
  // "shapes" fills the flat corner list; OnFieldsLoaded cuts it into shapes_, which the mesher
  // reads.
  t.Field("width", &TerrainCollider::width_)
      .Field("height", &TerrainCollider::height_)
      .Field("cells", &TerrainCollider::cells_)
      .Field("cellSize", &TerrainCollider::cellSize_)
      .Field("shapes", &TerrainCollider::shapeCorners_)
      .Field("shapeSizes", &TerrainCollider::shapeSizes_);
}

}  // namespace engine
