// Jump-through (one-way) colliders: solid to what comes down onto them, passed by what rises into them or meets them
// from the side, dropped through on request, and met by queries only from above.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Vec2;

// Drops, throws and slides crates at one jump-through shelf and checks where they end up, then
// asks the world's queries about the same shelf. SetUp builds the shelf under a gravity of 30 and
// Crate adds a moving box; a test then steps the world and reads positions. There is no floor, so
// whatever passes the shelf keeps falling.
class OneWayTest : public PhysicsScene {
 protected:
  void SetUp() override {
    world.SetGravity({0, -30});
    engine::GameObject& shelf = Object("shelf", {0, 2});  // x -2 to 2, top at y = 2.15
    shelf.SetLayer(rt.layers.NameToLayer("Ground"));
    Box(shelf, {4, 0.3f}).SetOneWay(true);
    // The queries test takes no steps of its own and relies on this one.
    Steps(1);
  }
  engine::RigidBody& Crate(Vec2 at, Vec2 velocity) {
    engine::GameObject& crate = Object("crate", at);
    Box(crate, {0.5f, 0.5f});
    auto& rb = Body(crate, BodyType::Dynamic, 1);
    rb.SetVelocity(velocity);
    return rb;
  }
};

TEST_F(OneWayTest, WhatComesDownStandsOnItWhatComesFromBelowOrTheSidePassesThrough) {
  // A throw rises by v²/60 under this gravity: 12 lifts the crate 2.4 to y 2.9, its bottom clear
  // of the top at 2.15, while 9 lifts it 1.35 to y 1.85, its bottom still at 1.6.
  struct Case {
    const char* name;
    Vec2 from, velocity;
    bool standsOnTop;
  } cases[] = {
      {"dropped onto it", {0, 4}, {0, 0}, true},
      {"falling fast onto it", {0, 9}, {0, -25}, true},
      {"thrown up from below", {0, 0.5f}, {0, 12}, true},  // up through it, and back down onto it
      {"jumping into it, not over it", {0, 0.5f}, {0, 9}, false},
      {"sliding in from the side", {-3, 2}, {6, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RigidBody& crate = Crate(c.from, c.velocity);
    Steps(100);
    const float y = crate.position().y;
    if (c.standsOnTop) EXPECT_NEAR(y, 2.15f + 0.25f, 0.03f) << "resting on the top";
    else EXPECT_LT(y, 1.0f) << "through it and down to the floor of nothing: still falling";
    // Removed before the next case, so no crate is left resting on the shelf in its way.
    engine::Destroy(&crate.gameObject());
    Steps(1);
  }
}

TEST_F(OneWayTest, ABodyDroppedThroughFallsAndOnlyWhatStandsOnItCanDrop) {
  engine::RigidBody& crate = Crate({0, 3}, {0, 0});
  Steps(60);
  ASSERT_NEAR(crate.position().y, 2.4f, 0.03f);
  // At x 6 it is well past the shelf's end at x 2, with nothing under it.
  engine::RigidBody& far = Crate({6, 3}, {0, 0});
  EXPECT_FALSE(far.DropThroughOneWay()) << "not on it";
  EXPECT_TRUE(crate.DropThroughOneWay());
  Steps(30);
  // Below 1.5 the crate's top is under 1.75, clear of the shelf's underside at 1.85.
  EXPECT_LT(crate.position().y, 1.5f) << "through it";
}

TEST_F(OneWayTest, QueriesMeetItOnlyFromAbove) {
  // Turns a miss, a null collider, into a word that can be compared.
  auto name = [](const engine::Collider* c) { return std::string(c ? c->gameObject().name() : "nothing"); };
  EXPECT_EQ(name(world.Raycast({0, 5}, {0, -1}, 10).collider), "shelf") << "a ray down onto it";
  EXPECT_EQ(name(world.Raycast({0, 0}, {0, 1}, 10).collider), "nothing") << "a ray up through it";
  EXPECT_EQ(name(world.Linecast({-5, 2}, {5, 2}).collider), "nothing") << "a line across it";
  // Starts inside the shelf, which spans y 1.85 to 2.15.
  EXPECT_EQ(name(world.Linecast({0.5f, 2}, {0.5f, 1}).collider), "nothing") << "nothing is inside it";
  EXPECT_EQ(name(world.OverlapCircle({0, 2.2f}, 0.1f)), "shelf") << "a circle resting on it";
  // This circle reaches up to 2.2, past the top, but its centre is below it; the one before has
  // its centre above and dips in by 0.05.
  EXPECT_EQ(name(world.OverlapCircle({0, 1.9f}, 0.3f)), "nothing") << "a circle under its top";
  EXPECT_EQ(name(world.GroundUnder(-0.3f, 0.3f, 2.2f, 0.5f, 0.2f).collider), "shelf") << "under a bottom";
  EXPECT_EQ(name(world.GroundUnder(-0.3f, 0.3f, 1.9f, 0.5f, 0.2f).collider), "nothing") << "over a bottom";
}

}  // namespace
}  // namespace physics_test
