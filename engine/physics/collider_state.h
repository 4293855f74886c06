#pragma once
// Inside the physics: what a collider keeps about its place in the Box2D world. Not for game code.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/affine2.h"

namespace engine {

class BodyLink;
class Collider;

// The user data of one Box2D fixture.
struct FixtureTag {
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;
  // Fixtures of other non-dynamic bodies this one overlaps, found by the world itself (Box2D makes no contact),
  // and where each stands in that list, so a zone among thousands of others is looked up and let go at once.
  std::vector<FixtureTag*> overlaps;
  std::unordered_map<const FixtureTag*, size_t> overlapAt;

  static FixtureTag* Of(const b2Fixture* f) {
    return reinterpret_cast<FixtureTag*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
};

// One object between a collider's object and its body's object, and the version its transform had.
struct ChainLink {
  ObjectId id;
  uint32_t version = 0;
};

struct ColliderState {
  uint64_t serial = 0;  // order of first attachment; orders contacts and query ties
  BodyLink* link = nullptr;
  std::vector<std::unique_ptr<FixtureTag>> fixtures;
  int layer = -1;            // the layer the fixtures' filters were made for
  Affine2 toBody;            // the map from the collider's object to its body the shapes were built with
  std::vector<ChainLink> chain;  // the collider's object up to (not including) its body's object
};

}  // namespace engine
