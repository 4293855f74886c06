#pragma once
// A rectangle: "size" ([1, 1]) centred on "offset", in the object's own units (see collider.h for the rest).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void BuildShapes(ShapeSink& sink) const override;
  static void Describe(TypeBuilder<BoxCollider>& t);

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
