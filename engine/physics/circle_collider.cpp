/*
 * Remakes the shape only when the radius differs, and hands the sink a circle about the offset,
 * still without the object's scale.
 */
#include "engine/physics/circle_collider.h"

#include "engine/physics/shape_sink.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  Rebuild();
}

void CircleCollider::BuildShapes(ShapeSink& sink) const { sink.AddCircle(offset(), radius_); }

void CircleCollider::Describe(TypeBuilder<CircleCollider>& t) {
  DescribeCommon(t);
  t.Field("radius", &CircleCollider::radius_);
}

}  // namespace engine
