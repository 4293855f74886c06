// PhysicsWorld's queries: circle overlap, line and ray casts against a layer mask.
#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/one_way.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_core.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace {

// Whether a query may report this fixture.
bool Eligible(const b2Fixture& f, LayerMask mask, bool hitTriggers) {
  // Triggers are sensor fixtures, reported only when the world's setting lets queries hit them.
  if (f.IsSensor() && !hitTriggers) return false;
  return mask.Contains(FixtureTag::Of(&f)->collider->gameObject().layer());
}

// A one-way collider is met only from above: by a circle whose centre is over its top, by a line going down from
// over its top (a hair of slack for what stands on it).
constexpr float kOverTop = 0.05f;
bool MeetsFromAbove(const b2Fixture& f, b2Vec2 from, float dy) {
  return !one_way::IsOneWay(f) || (dy <= 0 && from.y >= one_way::TopOf(f) - kOverTop);
}

uint64_t SerialOf(const b2Fixture& f) { return FixtureTag::Of(&f)->collider->state().serial; }

// Keeps the eligible fixture made first among those the test accepts.
template <typename Test>
struct FirstMadeQuery : b2QueryCallback {
  FirstMadeQuery(LayerMask m, bool triggers, Test t) : mask(m), hitTriggers(triggers), test(t) {}
  LayerMask mask;
  bool hitTriggers;
  Test test;
  b2Fixture* best = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (!Eligible(*f, mask, hitTriggers)) return true;
    // The cheap serial comparison runs before the geometry test. Returning true keeps the query
    // going, as Box2D reports candidates in no useful order.
    if (best && SerialOf(*f) >= SerialOf(*best)) return true;
    if (test(*f)) best = f;
    return true;
  }
};

struct NearestRay : b2RayCastCallback {
  NearestRay(LayerMask m, bool triggers, b2Vec2 s, b2Vec2 e) : mask(m), hitTriggers(triggers), start(s), end(e) {}
  LayerMask mask;
  bool hitTriggers;
  b2Vec2 start, end;
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 2;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    if (!Eligible(*f, mask, hitTriggers) || !MeetsFromAbove(*f, start, end.y - start.y)) return -1;  // go on
    if (frac < fraction || (frac == fraction && best && SerialOf(*f) < SerialOf(*best))) {
      best = f;
      point = p;
      normal = n;
      fraction = frac;
    }
    return frac;  // nothing beyond this one can be nearer
  }
};

// A collider that contains `p`, the one made first (a one-way collider holds nothing inside).
b2Fixture* ContainingPoint(const b2World& world, b2Vec2 p, LayerMask mask, bool hitTriggers) {
  auto contains = [p](const b2Fixture& f) { return !one_way::IsOneWay(f) && f.TestPoint(p); };
  FirstMadeQuery<decltype(contains)> query(mask, hitTriggers, contains);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  world.QueryAABB(&query, box);
  return query.best;
}

RaycastHit Cast(const WorldCore& core, Vec2 from, Vec2 to, LayerMask mask, bool hitTriggers) {
  const b2Vec2 a(from.x, from.y), b(to.x, to.y);
  const b2Vec2 d = b - a;
  const float length = d.Length();
  RaycastHit hit;
  // A line that starts inside a collider hits it where it starts, as the game's queries expect.
  if (b2Fixture* inside = ContainingPoint(core.world, a, mask, hitTriggers)) {
    hit.collider = FixtureTag::Of(inside)->collider;
    hit.point = from;
    hit.normal = length > 0 ? Vec2{-d.x / length, -d.y / length} : Vec2{};
    return hit;
  }
  if (!(length > 0)) return hit;
  NearestRay ray(mask, hitTriggers, a, b);
  core.world.RayCast(&ray, a, b);
  if (!ray.best) return hit;
  hit.collider = FixtureTag::Of(ray.best)->collider;
  hit.point = {ray.point.x, ray.point.y};
  hit.normal = {ray.normal.x, ray.normal.y};
  hit.fraction = ray.fraction;
  hit.distance = ray.fraction * length;
  return hit;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  if (!Finite(center) || !std::isfinite(radius)) return nullptr;
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform identity;
  identity.SetIdentity();
  auto overlaps = [&](const b2Fixture& f) {
    return MeetsFromAbove(f, circle.m_p, 0) &&
           b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
  };
  FirstMadeQuery<decltype(overlaps)> query(mask, core_->queriesHitTriggers, overlaps);
  b2AABB box;
  box.lowerBound.Set(center.x - circle.m_radius, center.y - circle.m_radius);
  box.upperBound.Set(center.x + circle.m_radius, center.y + circle.m_radius);
  core_->world.QueryAABB(&query, box);
  return query.best ? FixtureTag::Of(query.best)->collider : nullptr;
}

RaycastHit PhysicsWorld::Linecast(Vec2 from, Vec2 to, LayerMask mask) const {
  if (!Finite(from) || !Finite(to)) return {};
  return Cast(*core_, from, to, mask, core_->queriesHitTriggers);
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                 Triggers triggers) const {
  const float length = direction.Magnitude();
  if (!Finite(origin) || !(length > 0) || !(distance >= 0) || std::isnan(distance)) return {};
  distance = std::min(distance, kMaxRayLength);
  const bool hitTriggers = triggers == Triggers::AsSet && core_->queriesHitTriggers;
  return Cast(*core_, origin, origin + direction * (distance / length), mask, hitTriggers);
}

}  // namespace engine

namespace engine {

namespace {

// The nearest solid fixture of the mask a downward ray meets, leaving out those it starts inside of.
struct GroundRay : b2RayCastCallback {
  GroundRay(LayerMask m, b2Vec2 s, float foot) : mask(m), start(s), footY(foot) {}
  LayerMask mask;
  b2Vec2 start;
  float footY;  // a one-way top counts only at or under the bottom: one the bottom is inside of is passed by
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 2;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    if (!Eligible(*f, mask, false) || f->TestPoint(start)) return -1;
    if (one_way::IsOneWay(*f) && p.y > footY + kOverTop) return -1;
    if (frac < fraction || (frac == fraction && best && SerialOf(*f) < SerialOf(*best))) {
      best = f;
      point = p;
      normal = n;
      fraction = frac;
    }
    return frac;
  }
};

// The x of every corner a solid fixture of the mask has strictly between `left` and `right` in the box: a peak of
// the ground under a bottom stands on one of them.
struct CornersBetween : b2QueryCallback {
  CornersBetween(LayerMask m, float l, float r) : mask(m), left(l), right(r) {}
  LayerMask mask;
  float left, right;
  std::vector<float> xs;
  bool ReportFixture(b2Fixture* f) override {
    if (!Eligible(*f, mask, false)) return true;
    const b2Transform& xf = f->GetBody()->GetTransform();
    auto add = [&](b2Vec2 local) {
      const float x = b2Mul(xf, local).x;
      if (x > left && x < right) xs.push_back(x);
    };
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      const auto* poly = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < poly->m_count; ++i) add(poly->m_vertices[i]);
    } else if (shape->GetType() == b2Shape::e_circle) {
      add(static_cast<const b2CircleShape*>(shape)->m_p);
    }
    return true;
  }
};

// Stops at the first solid fixture of the mask with a side that is neither level nor upright.
struct AnyTilted : b2QueryCallback {
  explicit AnyTilted(LayerMask m) : mask(m) {}
  LayerMask mask;
  bool found = false;
  bool ReportFixture(b2Fixture* f) override {
    if (!Eligible(*f, mask, false)) return true;
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() != b2Shape::e_polygon) {
      found = true;
      return false;
    }
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    const b2Rot& q = f->GetBody()->GetTransform().q;
    constexpr float kSquare = 1e-4f;
    for (int i = 0; i < poly->m_count && !found; ++i) {
      const b2Vec2 n = b2Mul(q, poly->m_normals[i]);
      found = std::fabs(n.x) > kSquare && std::fabs(n.y) > kSquare;
    }
    return !found;
  }
};

}  // namespace

bool PhysicsWorld::TiltedNear(float left, float right, float footY, float above, float below, LayerMask mask) const {
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(footY) || !(above >= 0) || !(below >= 0) ||
      right < left)
    return false;
  AnyTilted query(mask);
  b2AABB box;
  box.lowerBound.Set(left, footY - below);
  box.upperBound.Set(right, footY + above);
  core_->world.QueryAABB(&query, box);
  return query.found;
}

GroundHit PhysicsWorld::GroundUnder(float left, float right, float footY, float above, float below,
                                    LayerMask mask) const {
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(footY) || !(above >= 0) || !(below >= 0) ||
      right < left)
    return {};
  const float top = footY + above, bottom = footY - below;
  CornersBetween corners(mask, left, right);
  b2AABB box;
  box.lowerBound.Set(left, bottom);
  box.upperBound.Set(right, top);
  core_->world.QueryAABB(&corners, box);
  corners.xs.push_back(left);
  corners.xs.push_back(right);

  GroundHit best;
  for (float x : corners.xs) {
    GroundRay ray(mask, b2Vec2(x, top), footY);
    core_->world.RayCast(&ray, b2Vec2(x, top), b2Vec2(x, bottom));
    if (!ray.best || (best && ray.point.y <= best.point.y)) continue;
    best.collider = FixtureTag::Of(ray.best)->collider;
    best.point = {ray.point.x, ray.point.y};
    best.normal = {ray.normal.x, ray.normal.y};
  }
  // Box2D keeps two resting polygons their skins apart, less the slop it lets them sink: along the normal.
  constexpr float kRestingGap = 2 * b2_polygonRadius - b2_linearSlop;
  if (best) best.restY = best.point.y + kRestingGap / std::max(best.normal.y, 0.1f);
  return best;
}

}  // namespace engine
