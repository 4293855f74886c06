/*
 * Splits the outline into convex pieces, keeps them while the points stay the same, and hands them
 * to the sink shifted by the offset.
 */
#include "engine/physics/polygon_collider.h"

#include "engine/physics/convex_pieces.h"
#include "engine/physics/shape_sink.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  if (points_ == points) return;
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider::BuildShapes(ShapeSink& sink) const {
  // Comparing with the copied outline also catches points written through the described field,
  // which bypass SetPoints; the offset stays out of the cache.
  if (pieces_.empty() || piecesOf_ != points_) {
    pieces_ = ConvexPieces(points_);
    piecesOf_ = points_;
  }
  const Vec2 shift = offset();
  for (const auto& piece : pieces_) {
    std::vector<Vec2> corners = piece;
    for (Vec2& p : corners) p += shift;
    sink.AddPolygon(corners);
  }
}

void PolygonCollider::Describe(TypeBuilder<PolygonCollider>& t) {
  DescribeCommon(t);
  t.Field("points", &PolygonCollider::points_);
}

}  // namespace engine
