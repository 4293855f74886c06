#pragma once
// A polygon: "points" (a list of [x, y], in the object's own units, moved by "offset"), in either winding, convex
// or not. It is split into convex pieces of at most 8 corners; pieces too thin to simulate are left out. Fewer than
// three points make no shape (see collider.h for the rest).
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider : public Collider {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void BuildShapes(ShapeSink& sink) const override;
  static void Describe(TypeBuilder<PolygonCollider>& t);

 private:
  std::vector<Vec2> points_;
  // The convex pieces of points_, made when first needed.
  mutable std::vector<Vec2> piecesOf_;
  mutable std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
