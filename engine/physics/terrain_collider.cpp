/*
 * Turns a tile grid into boxes. Cells are merged on the first request after a change, and both
 * SetGrid and OnFieldsLoaded clear merged_ so that stale rectangles are not reused.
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
  merged_ = false;
  Rebuild();
}

void TerrainCollider::OnFieldsLoaded() {
  // The signs are checked before the casts, which would turn a negative size into a huge one.
  if (width_ < 0 || height_ < 0 || static_cast<size_t>(width_) * static_cast<size_t>(height_) != cells_.size())
    throw ContentError("", "TerrainCollider > cells",
                       "expected width x height = " + std::to_string(width_) + " x " + std::to_string(height_) +
                           " cells, found " + std::to_string(cells_.size()));
  // Written as a negation so that NaN is refused too.
  if (!(cellSize_ > 0)) throw ContentError("", "TerrainCollider > cellSize", "the cell size must be above 0");
  merged_ = false;
}

const std::vector<CellRect>& TerrainCollider::rects() const {
  if (!merged_) {
    rects_ = MergeCells(width_, height_, cells_);
    merged_ = true;
  }
  return rects_;
}

void TerrainCollider::BuildShapes(ShapeSink& sink) const {
  const Vec2 origin = offset();
  for (const CellRect& r : rects()) {
    // With cellSize 0.5, a rectangle at (2, 1) of 4 x 2 cells has size (2, 1) and corner (1, 0.5),
    // so its centre is (2, 1) plus the offset.
    Vec2 size{r.width * cellSize_, r.height * cellSize_};
    Vec2 corner{r.x * cellSize_, r.y * cellSize_};
    sink.AddBox(origin + corner + size * 0.5f, size);
  }
}

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& t) {
  DescribeCommon(t);
  t.Field("width", &TerrainCollider::width_)
      .Field("height", &TerrainCollider::height_)
      .Field("cells", &TerrainCollider::cells_)
      .Field("cellSize", &TerrainCollider::cellSize_);
}

}  // namespace engine
