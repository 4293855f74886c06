#pragma once
// Inside the physics: trigger overlaps between fixtures of bodies that are both not dynamic (static or kinematic),
// which Box2D never turns into contacts. The world refreshes the fixtures of such bodies when they move, appear
// or change, and each overlap counts as one contact for the ContactTracker.
//
// When a body changes type, Box2D drops all its contacts and makes new ones a step later. To carry the pairs over
// without an Exit and an Enter, its touching contacts are held as overlaps first (and, for a body that stops being
// dynamic, its overlaps with other non-dynamic bodies are found first); an overlap with a dynamic side lasts until
// Box2D reports that contact itself or the two part.
#include <box2d/box2d.h>

namespace engine {

class ContactTracker;
struct FixtureTag;

class StaticOverlaps {
 public:
  StaticOverlaps(b2World& world, ContactTracker& contacts) : world_(world), contacts_(contacts) {}

  // Brings the fixture's overlaps up to date. `asNonDynamic`: treat its body as not dynamic even if it still is.
  // Returns whether some overlap waits for Box2D to take over (look again next step).
  bool Refresh(FixtureTag& tag, bool asNonDynamic = false);
  // Before its body changes type (which makes Box2D drop every contact of it): holds each touching Box2D contact
  // of the fixture as an overlap until Box2D reports it again, so the pair carries on without Exit and Enter.
  void Hold(FixtureTag& tag);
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
