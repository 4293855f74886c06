/*
 * Finds the highest or lowest point of a shape as placed in the world, and from that and the
 * bodies' relative vertical speed decides whether one fixture is landing on another.
 */
#include "engine/physics/one_way.h"

#include <algorithm>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"

namespace engine::one_way {

namespace {

// The highest (sign 1) or lowest (sign -1) y of a fixture's shape, times the sign.
float Extreme(const b2Fixture& f, float sign) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* shape = f.GetShape();
  // The sign turns a search for the lowest y into one for the largest value: corners at y 1 and 3
  // with sign -1 give max(-1, -3) = -1, returned as 1.
  float best = -std::numeric_limits<float>::max();
  if (shape->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    for (int i = 0; i < poly->m_count; ++i) best = std::max(best, sign * b2Mul(xf, poly->m_vertices[i]).y);
  } else if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    best = sign * b2Mul(xf, circle->m_p).y + circle->m_radius;
  } else {
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    best = sign > 0 ? box.upperBound.y : -box.lowerBound.y;
  }
  return sign * best;
}

}  // namespace

float TopOf(const b2Fixture& f) { return Extreme(f, 1); }
float BottomOf(const b2Fixture& f) { return Extreme(f, -1); }

bool IsOneWay(const b2Fixture& f) { return FixtureTag::Of(&f)->collider->oneWay(); }

bool ComesFromAbove(const b2Fixture& platform, const b2Fixture& other, float dt) {
  const float rise = other.GetBody()->GetLinearVelocity().y - platform.GetBody()->GetLinearVelocity().y;
  // Speeds are relative, so a ledge moving up under a still body counts as a fall. The floor on dt
  // avoids dividing by zero.
  if (rise > b2_linearSlop / std::max(dt, 1e-4f)) return false;
  return BottomOf(other) >= TopOf(platform) - kLanding - std::max(0.0f, -rise) * dt;
}

}  // namespace engine::one_way
