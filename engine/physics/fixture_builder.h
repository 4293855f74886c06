#pragma once
// Inside the physics: turns a collider's shapes into Box2D fixtures on its body, carrying them from the collider's
// object space into the body's (scale, mirroring, rotation and the offset of child objects). Shapes that Box2D
// could not simulate (too small, flat) are left out.
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/affine2.h"
#include "engine/physics/shape_sink.h"

namespace engine {

class Collider;
class BodyLink;

class FixtureBuilder : public ShapeSink {
 public:
  FixtureBuilder(Collider& collider, BodyLink& link, const Affine2& toBody, const b2Filter& filter);

  void AddPolygon(const std::vector<Vec2>& corners) override;
  void AddCircle(Vec2 center, float radius) override;

 private:
  void Create(const b2Shape& shape);

  Collider& collider_;
  BodyLink& link_;
  Affine2 toBody_;
  b2FixtureDef def_;
};

}  // namespace engine
