/*
 * Tracks overlapping pairs itself: each FixtureTag lists its partners in overlaps and their
 * positions in overlapAt, and both sides of a pair are linked and unlinked together. Refresh first
 * drops the pairs that ended, then searches for new ones; each change goes through Add or Remove,
 * which also tell the ContactTracker.
 */
#include "engine/physics/static_overlaps.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collider_state.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

namespace {

bool NonDynamic(const b2Body& body) { return body.GetType() != b2_dynamicBody; }

struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace

bool StaticOverlaps::Overlap(const b2Fixture& a, const b2Fixture& b) {
  return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

// Either side can refuse the pair: with category 2 and mask 1 against category 1 and mask 1, the
// second's mask misses category 2, so the pair is filtered.
bool StaticOverlaps::Filtered(const b2Fixture& a, const b2Fixture& b) {
  const b2Filter& fa = a.GetFilterData();
  const b2Filter& fb = b.GetFilterData();
  return (fa.maskBits & fb.categoryBits) == 0 || (fb.maskBits & fa.categoryBits) == 0;
}

bool StaticOverlaps::BoxTouching(const b2Fixture& a, const b2Fixture& b) {
  for (const b2ContactEdge* e = a.GetBody()->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    // Box2D may hold the pair in either order.
    bool same = (c->GetFixtureA() == &a && c->GetFixtureB() == &b) || (c->GetFixtureA() == &b && c->GetFixtureB() == &a);
    if (same && c->IsTouching()) return true;
  }
  return false;
}

bool StaticOverlaps::Refresh(FixtureTag& tag) {
  b2Fixture& f = *tag.fixture;
  b2Body& body = *f.GetBody();
  if (!body.IsEnabled()) {
    Forget(tag);
    return false;
  }
  const bool selfNonDynamic = NonDynamic(body);

  // Between two non-dynamic bodies an overlap lasts while they overlap and one is a trigger; with a dynamic side,
  // while they overlap and Box2D does not (yet) report the contact itself.
  bool waiting = false;
  // Walks a copy, since Remove reorders and shortens tag.overlaps during the loop.
  for (FixtureTag* other : std::vector<FixtureTag*>(tag.overlaps)) {
    const b2Fixture& g = *other->fixture;
    const bool bothStill = selfNonDynamic && NonDynamic(*g.GetBody());
    bool lasts = g.GetBody()->IsEnabled() && !Filtered(f, g) && Overlap(f, g) &&
                 (bothStill ? f.IsSensor() || g.IsSensor() : !BoxTouching(f, g));
    if (!lasts) Remove(tag, *other);
    else if (!bothStill) waiting = true;
  }
  if (!selfNonDynamic) return waiting;  // a dynamic body's new contacts are Box2D's own

  b2AABB box;
  f.GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
  FixtureQuery query;
  // The box query only finds candidates: bounding boxes can meet while the shapes do not, hence
  // the exact test with Overlap below.
  world_.QueryAABB(&query, box);
  for (b2Fixture* g : query.found) {
    if (g->GetBody() == &body || !NonDynamic(*g->GetBody())) continue;
    if (!f.IsSensor() && !g->IsSensor()) continue;
    FixtureTag* other = FixtureTag::Of(g);
    // Pairs already linked are skipped, or they would be linked and reported a second time.
    if (tag.overlapAt.count(other)) continue;
    if (Filtered(f, *g) || !Overlap(f, *g)) continue;
    Add(tag, *other);
  }
  return waiting;
}

// Remove shortens the list each time, which ends the loop; taking the last partner means no other
// entry of this list has to move.
void StaticOverlaps::Forget(FixtureTag& tag) {
  while (!tag.overlaps.empty()) Remove(tag, *tag.overlaps.back());
}

namespace {

void Link(FixtureTag& from, FixtureTag& to) {
  from.overlapAt[&to] = from.overlaps.size();
  from.overlaps.push_back(&to);
}

// Swap-remove: the last overlap takes the place of the one let go.
void Unlink(FixtureTag& from, const FixtureTag& to) {
  auto at = from.overlapAt.find(&to);
  if (at == from.overlapAt.end()) return;
  const size_t i = at->second;
  from.overlapAt.erase(at);
  FixtureTag* last = from.overlaps.back();
  from.overlaps.pop_back();
  // With partners A, B, C, letting go of A moves C to index 0 and records 0 for it; letting go of
  // C needs no move, and writing it back would revive the entry.
  if (last != &to) {
    from.overlaps[i] = last;
    from.overlapAt[last] = i;
  }
}

}  // namespace

void StaticOverlaps::Add(FixtureTag& a, FixtureTag& b) {
  Link(a, b);
  Link(b, a);
  contacts_.Touch(a, b);
}

void StaticOverlaps::Remove(FixtureTag& a, FixtureTag& b) {
  Unlink(a, b);
  Unlink(b, a);
  contacts_.Untouch(a, b);
}

}  // namespace engine
