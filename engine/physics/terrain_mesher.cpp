/*
 * Reduces a tile grid to few convex shapes in two separate scans from the top row down. Whole
 * cells grow into rectangles, with a map of covered cells keeping them apart; shaped cells join
 * left to right within a row for as long as ConvexUnion succeeds. Both ConvexUnion and
 * IsConvexShape decide by comparing areas with the area of a ConvexHull. Rows are flipped as
 * results are made, so y counts up from the bottom.
 */
#include "engine/physics/terrain_mesher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr float kAreaTolerance = 1e-4f;  // in cell areas: well below any shape a tile can draw

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace formula: positive for counter-clockwise corners, negative for clockwise ones, so
// callers that accept either winding take fabs.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

std::vector<Vec2> Shifted(const std::vector<Vec2>& shape, float dx, float dy) {
  std::vector<Vec2> out;
  out.reserve(shape.size());
  for (Vec2 p : shape) out.push_back({p.x + dx, p.y + dy});
  return out;
}

// The union of two convex polygons that touch, when it is itself convex and small enough; empty otherwise.
std::vector<Vec2> ConvexUnion(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  // The hull also fills any gap or dent, so it is larger than the two areas together unless the
  // union is convex. Two half blocks give 0.5 + 0.5 and a hull of 1: joined. A slope rising to 1
  // before a half block gives 1 against 1.25: refused.
  std::vector<Vec2> all = a;
  all.insert(all.end(), b.begin(), b.end());
  std::vector<Vec2> hull = ConvexHull(std::move(all));
  const float sum = std::fabs(Area(a)) + std::fabs(Area(b));
  if (hull.size() > static_cast<size_t>(kMaxShapeCorners) || std::fabs(Area(hull) - sum) > kAreaTolerance) return {};
  return hull;
}

}  // namespace

std::vector<CellRect> MergeCells(int width, int height, const std::vector<int>& cells) {
  std::vector<CellRect> rects;
  if (width <= 0 || height <= 0) return rects;
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<char> covered(w * static_cast<std::size_t>(height), 0);
  // A cell past the end of a short list counts as not free, so it is never read.
  auto free = [&](int row, int col) {
    std::size_t i = static_cast<std::size_t>(row) * w + static_cast<std::size_t>(col);
    return i < cells.size() && cells[i] == kWholeCell && !covered[i];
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
      // Flips the row: in a grid 4 high, a rectangle from row 1 with 2 rows gets y = 4 - 1 - 2 =
      // 1.
      rects.push_back({col, height - row - rows, run, rows});
      // The loop's own ++col makes the last step past the run.
      col += run - 1;
    }
  }
  return rects;
}

std::vector<std::vector<Vec2>> MergeShapedCells(int width, int height, const std::vector<int>& cells,
                                                const std::vector<std::vector<Vec2>>& shapes) {
  std::vector<std::vector<Vec2>> pieces;
  if (width <= 0 || height <= 0) return pieces;
  for (int row = 0; row < height; ++row) {
    std::vector<Vec2> open;  // the polygon still growing to the right
    for (int col = 0; col < width; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col);
      const int value = i < cells.size() ? cells[i] : 0;
      const int shape = value - kFirstShapedCell;
      // Air, whole cells and unknown shape numbers all end the polygon that is growing, so nothing
      // joins across them.
      if (shape < 0 || shape >= static_cast<int>(shapes.size()) || shapes[static_cast<size_t>(shape)].size() < 3) {
        if (!open.empty()) pieces.push_back(std::move(open));
        // A moved-from vector has no promised content, and open must be empty for the next cell.
        open.clear();
        continue;
      }
      std::vector<Vec2> cell = ConvexHull(Shifted(shapes[static_cast<size_t>(shape)], static_cast<float>(col),
                                                  static_cast<float>(height - 1 - row)));
      if (!open.empty()) {
        if (std::vector<Vec2> joined = ConvexUnion(open, cell); !joined.empty()) {
          open = std::move(joined);
          continue;
        }
        pieces.push_back(std::move(open));
      }
      open = std::move(cell);
    }
    if (!open.empty()) pieces.push_back(std::move(open));
  }
  return pieces;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  // Sorting puts equal points side by side, which unique needs, and gives the chain its
  // left-to-right order.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Andrew's monotone chain; a turn of (almost) zero is a point on a straight edge and is dropped.
  constexpr float kStraight = 1e-6f;
  std::vector<Vec2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= kStraight) --k;
    hull[k++] = points[i];
  }
  // The upper chain runs back from the second to last point; `lower` stops it from popping points
  // of the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= kStraight) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

bool IsConvexShape(const std::vector<Vec2>& corners) {
  if (corners.size() < 3 || corners.size() > static_cast<size_t>(kMaxShapeCorners)) return false;
  // Tested before the hull, since NaN would break the ordering that sort relies on.
  for (Vec2 p : corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const float area = std::fabs(Area(corners));
  // A dent shows as lost area: (0,0), (1,0), (0.2,0.2), (0,1) covers 0.2 while its hull covers
  // 0.5.
  return area > kAreaTolerance && std::fabs(std::fabs(Area(ConvexHull(corners))) - area) <= kAreaTolerance;
}

}  // namespace engine
