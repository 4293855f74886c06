#pragma once
// Inside the physics: trigger overlaps between fixtures of bodies that are both not dynamic (static or kinematic),
// which Box2D never turns into contacts. The world refreshes the fixtures of such bodies when they move, appear
// or change, and each overlap counts as one contact for the ContactTracker.
//
// A body that becomes dynamic keeps its overlaps until Box2D reports the same contact itself (a step later) or the
// two part, so the hand-over makes no Exit and Enter.
#include <box2d/box2d.h>

namespace engine {

class ContactTracker;
struct FixtureTag;

class StaticOverlaps {
 public:
  StaticOverlaps(b2World& world, ContactTracker& contacts) : world_(world), contacts_(contacts) {}

  // Brings the fixture's overlaps up to date. Returns whether some overlap waits for Box2D to take it over (look
  // again next step).
  bool Refresh(FixtureTag& tag);
  // Ends all of the fixture's overlaps (it is going away or its body is switched off).
  void Forget(FixtureTag& tag);

 private:
  static bool Overlap(const b2Fixture& a, const b2Fixture& b);
  static bool Filtered(const b2Fixture& a, const b2Fixture& b);
  static bool BoxTouching(const b2Fixture& a, const b2Fixture& b);
  void Add(FixtureTag& a, FixtureTag& b);
  void Remove(FixtureTag& a, FixtureTag& b);

  b2World& world_;
  ContactTracker& contacts_;
};

}  // namespace engine
