/*
 * Remakes the shape only when the size differs, and hands the sink an unscaled box of that size
 * about the offset.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/shape_sink.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  Rebuild();
}

void BoxCollider::BuildShapes(ShapeSink& sink) const { sink.AddBox(offset(), size_); }

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  DescribeCommon(t);
  t.Field("size", &BoxCollider::size_);
}

}  // namespace engine
