#include "engine/physics/fixture_builder.h"

#include <cmath>
#include <memory>

#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"

namespace engine {

namespace {
// Box2D welds corners closer than half a linear slop and needs a real area.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;
}  // namespace

FixtureBuilder::FixtureBuilder(Collider& collider, BodyLink& link, const Affine2& toBody, const b2Filter& filter)
    : collider_(collider), link_(link), toBody_(toBody) {
  def_.friction = collider.friction();
  def_.restitution = collider.bounciness();
  def_.density = collider.density();
  def_.isSensor = collider.isTrigger();
  def_.filter = filter;
}

void FixtureBuilder::AddPolygon(const std::vector<Vec2>& corners) {
  if (corners.size() < 3 || corners.size() > static_cast<size_t>(b2_maxPolygonVertices)) return;
  b2Vec2 points[b2_maxPolygonVertices];
  int n = 0;
  for (Vec2 c : corners) {
    Vec2 p = toBody_.Apply(c);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    bool welded = false;
    for (int i = 0; i < n && !welded; ++i) welded = b2DistanceSquared(points[i], b2Vec2(p.x, p.y)) < kWeldDistance * kWeldDistance;
    if (!welded) points[n++] = b2Vec2(p.x, p.y);
  }
  if (n < 3) return;
  // The area of the convex hull equals the polygon's when it is convex; any flat or tiny shape is refused here
  // rather than by an assertion inside Box2D.
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(points[i] - points[0], points[(i + 1) % n] - points[0]);
  if (std::fabs(area) * 0.5f < kMinArea) return;
  b2PolygonShape shape;
  shape.Set(points, n);
  Create(shape);
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
  Vec2 c = toBody_.Apply(center);
  float r = radius * toBody_.RadiusScale();
  if (!(r > b2_linearSlop) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) return;
  b2CircleShape shape;
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  Create(shape);
}

void FixtureBuilder::Create(const b2Shape& shape) {
  auto tag = std::make_unique<FixtureTag>();
  tag->collider = &collider_;
  def_.shape = &shape;
  def_.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
  tag->fixture = link_.body()->CreateFixture(&def_);
  collider_.state().fixtures.push_back(std::move(tag));
}

}  // namespace engine
