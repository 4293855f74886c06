#pragma once
// A circle: "radius" (0.5) about "offset", in the object's own units; the larger of the two scale axes scales the
// radius (see collider.h for the rest).
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildShapes(ShapeSink& sink) const override;
  static void Describe(TypeBuilder<CircleCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
