#pragma once
// Where a collider puts its shapes, in its object's own space: the physics turns them into Box2D fixtures; tests
// can record them.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  // A convex polygon of at most 8 corners, in either winding.
  virtual void AddPolygon(const std::vector<Vec2>& corners) = 0;
  virtual void AddCircle(Vec2 center, float radius) = 0;

  void AddBox(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    AddPolygon({center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                center + Vec2{-h.x, h.y}});
  }
};

}  // namespace engine
