// Circle overlaps, line casts and ray casts: nearest hit, layer masks, triggers in or out, starting inside.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/polygon_collider.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::RaycastHit;
using engine::Vec2;

// Sets a fixed stage of four colliders before every test and compares the world's answers with
// numbers worked out from that stage. The tables name the collider they expect, and NameOf turns
// the returned pointer into such a name. SetUp runs no physics step, so the casts and overlaps
// asked straight after it must already see the new colliders. googletest makes a fresh fixture for
// each test, so a changed setting or a destroyed object does not reach the next one.
class QueriesTest : public PhysicsScene {
 protected:
  // The order of creation is part of the stage: the overlap test expects the ground to win over
  // the crate because it was made first, so keep it ahead.
  void SetUp() override {
    Place("ground", "Ground", {0, 0}, {20, 1}, false);  // top at y = 0.5
    Place("crate", "Box", {3, 1}, {1, 1}, false);       // x 2.5 to 3.5, y 0.5 to 1.5
    Place("water", "Default", {-4, 1}, {2, 2}, true);   // x -5 to -3
    engine::GameObject& ball = Object("ball", {6, 1});
    ball.SetLayer(rt.layers.NameToLayer("Enemy"));
    Circle(ball, 0.5f);
    // Body's default gravity scale of 0 keeps the ball at (6, 1) until a test gives it a velocity.
    Body(ball, engine::BodyType::Dynamic);
  }
  void Place(const char* name, const char* layer, Vec2 at, Vec2 size, bool trigger) {
    engine::GameObject& go = Object(name, at);
    go.SetLayer(rt.layers.NameToLayer(layer));
    Box(go, size, trigger);
  }
  LayerMask Mask(const char* layer) const { return rt.layers.GetMask({layer}); }
  // A null collider becomes "nothing", which lets a table row state a miss like a hit. No object
  // on the stage may take that name.
  static std::string NameOf(const engine::Collider* c) { return c ? c->gameObject().name() : "nothing"; }
};

TEST_F(QueriesTest, RaysAndLinesFindTheNearestColliderOfTheMask) {
  struct Case {
    const char* name;
    std::function<RaycastHit(engine::PhysicsWorld&)> cast;
    std::string hit;
    Vec2 point, normal;
    // Measured in world units from the start, whatever the direction's length: from (0, 5) to the
    // ground's top is 5 - 0.5 = 4.5 for (0, -1) and for (0, -2) alike. A start inside a collider
    // gives 0.
    float distance;
  };
  const LayerMask all = LayerMask::All();
  const Case cases[] = {
      {"down onto the ground", [&](auto& w) { return w.Raycast({0, 5}, {0, -1}, 10, all); }, "ground", {0, 0.5f}, {0, 1}, 4.5f},
      {"direction need not be unit", [&](auto& w) { return w.Raycast({0, 5}, {0, -2}, 10, all); }, "ground", {0, 0.5f}, {0, 1}, 4.5f},
      {"too short", [&](auto& w) { return w.Raycast({0, 5}, {0, -1}, 4, all); }, "nothing", {}, {}, 0},
      {"mask without the ground", [&](auto& w) { return w.Raycast({0, 5}, {0, -1}, 10, Mask("Box")); }, "nothing", {}, {}, 0},
      {"the crate is nearer than the ground", [&](auto& w) { return w.Raycast({3, 5}, {0, -1}, 10, all); }, "crate", {3, 1.5f}, {0, 1}, 3.5f},
      {"the mask looks through the crate", [&](auto& w) { return w.Raycast({3, 5}, {0, -1}, 10, Mask("Ground")); }, "ground", {3, 0.5f}, {0, 1}, 4.5f},
      {"a line meets the trigger first", [&](auto& w) { return w.Linecast({-10, 1}, {10, 1}, all); }, "water", {-5, 1}, {-1, 0}, 5},
      {"a line from the right meets the ball", [&](auto& w) { return w.Linecast({10, 1}, {-10, 1}, all); }, "ball", {6.5f, 1}, {1, 0}, 3.5f},
      {"a line that starts inside hits at once", [&](auto& w) { return w.Linecast({3, 1}, {3, 5}, all); }, "crate", {3, 1}, {0, -1}, 0},
      {"a line of no length inside the ground", [&](auto& w) { return w.Linecast({1, 0}, {1, 0}, all); }, "ground", {1, 0}, {0, 0}, 0},
      {"a ray with no direction finds nothing", [&](auto& w) { return w.Raycast({1, 0}, {0, 0}, 5, all); }, "nothing", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit = c.cast(world);
    EXPECT_EQ(NameOf(hit.collider), c.hit);
    EXPECT_EQ(static_cast<bool>(hit), c.hit != "nothing");
    // A miss has no collider, so the comparisons below would dereference null. The point, normal
    // and distance of a "nothing" row are therefore not checked.
    if (!hit) continue;
    EXPECT_EQ(hit.gameObject(), &hit.collider->gameObject());
    EXPECT_NEAR(hit.point.x, c.point.x, 0.02f);
    EXPECT_NEAR(hit.point.y, c.point.y, 0.02f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
  }
}

TEST_F(QueriesTest, TriggersCanBeLeftOutOfQueries) {
  EXPECT_TRUE(world.queriesHitTriggers()) << "in by default";
  EXPECT_EQ(NameOf(world.OverlapCircle({-4, 1}, 0.1f)), "water");
  using Triggers = engine::PhysicsWorld::Triggers;
  EXPECT_EQ(NameOf(world.Raycast({-10, 1}, {1, 0}, 20).collider), "water");
  // At y = 1 the ray crosses the water from x = -5 to -3 and then meets the crate's left side at
  // 2.5, so skipping triggers changes the answer from water to crate.
  EXPECT_EQ(NameOf(world.Raycast({-10, 1}, {1, 0}, 20, engine::LayerMask::All(), Triggers::Skip).collider), "crate")
      << "one ray may pass through triggers";
  EXPECT_EQ(NameOf(world.Raycast({-4, 1}, {1, 0}, 20, engine::LayerMask::All(), Triggers::Skip).collider), "crate")
      << "also one that starts inside a trigger";
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(NameOf(world.OverlapCircle({-4, 1}, 0.1f)), "nothing");
  EXPECT_EQ(NameOf(world.Linecast({-10, 1}, {10, 1}).collider), "crate");
}

TEST_F(QueriesTest, CircleOverlapsAreExactAndHonourTheMask) {
  struct Case {
    const char* name;
    Vec2 center;
    float radius;
    LayerMask mask;
    std::string expected;
  };
  // The corner row tells a true circle from its bounding square: (3.65, 1.65) is about 0.212 from
  // the crate's corner at (3.5, 1.5), just beyond the radius of 0.2, though the square would
  // overlap. The ball is hit because its centre is 0.6 away, less than 0.5 + 0.2.
  const Case cases[] = {
      {"reaching the crate's top", {3, 1.6f}, 0.2f, LayerMask::All(), "crate"},
      {"near the crate's corner but not on it", {3.65f, 1.65f}, 0.2f, LayerMask::All(), "nothing"},
      {"the ball on its layer", {6, 1.6f}, 0.2f, Mask("Enemy"), "ball"},
      {"the ball is not ground", {6, 1.6f}, 0.2f, Mask("Ground"), "nothing"},
      {"on two colliders: the one made first", {3, 0.5f}, 0.1f, LayerMask::All(), "ground"},
      {"a point inside", {-3.5f, 0.8f}, 0, LayerMask::All(), "water"},
      {"in the air", {0, 3}, 0.5f, LayerMask::All(), "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameOf(world.OverlapCircle(c.center, c.radius, c.mask)), c.expected);
  }
}

TEST_F(QueriesTest, GroundUnderAFlatBottomIsTheHighestSurfaceItWouldRestOn) {
  // A hill on the ground, 1:1 both ways: from (-9, 0.5) up to its peak at (-7.5, 2) and down to (-6, 0.5).
  engine::GameObject& hill = Object("hill", {0, 0});
  hill.SetLayer(rt.layers.NameToLayer("Ground"));
  hill.AddComponent<engine::PolygonCollider>().SetPoints({{-9, 0.5f}, {-6, 0.5f}, {-7.5f, 2}});
  Steps(1);
  const float kDiagonal = 0.70710678f;
  const float kAnyX = NAN;  // where along a flat top does not matter
  struct Case {
    const char* name;
    // Surfaces count when they lie between footY - below and footY + above. With footY 1.2 and
    // below 0.3 the search ends at 0.9 and misses the ground at 0.5. With footY 1.0 and above 0.2
    // it starts at 1.2, under the crate's top at 1.5, so the ground is found instead.
    float left, right, footY, above, below;
    LayerMask mask;
    std::string hit;
    Vec2 point, normal;
  };
  const LayerMask all = LayerMask::All();
  // The hill's rise follows y = x + 9.5, so between -8.6 and -8.0 the right corner meets the
  // highest ground, at 1.5. Astride the peak neither corner does, and the answer is the peak
  // itself.
  const Case cases[] = {
      {"flat ground", -0.3f, 0.3f, 0.5f, 0.5f, 0.2f, all, "ground", {-0.3f, 0.5f}, {0, 1}},
      {"one corner over the crate: the crate", 3.2f, 3.8f, 1.5f, 0.5f, 0.2f, all, "crate", {kAnyX, 1.5f}, {0, 1}},
      {"on the hill's rise: its uphill corner", -8.6f, -8.0f, 1.3f, 0.5f, 0.2f, all, "hill", {-8, 1.5f}, {-kDiagonal, kDiagonal}},
      {"astride the peak: on the peak", -7.8f, -7.2f, 1.9f, 0.5f, 0.2f, all, "hill", {-7.5f, 2}, {0, 0}},
      {"ground further down than it looks", -0.3f, 0.3f, 1.2f, 0.1f, 0.3f, all, "nothing", {}, {}},
      {"through the water, which is a trigger", -4.3f, -3.7f, 0.6f, 0.5f, 0.2f, all, "ground", {-4.3f, 0.5f}, {0, 1}},
      {"from inside the crate: passed by", 2.8f, 3.2f, 1.0f, 0.2f, 1.0f, all, "ground", {2.8f, 0.5f}, {0, 1}},
      {"the mask", -0.3f, 0.3f, 0.5f, 0.5f, 0.2f, Mask("Box"), "nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::GroundHit hit = world.GroundUnder(c.left, c.right, c.footY, c.above, c.below, c.mask);
    EXPECT_EQ(NameOf(hit.collider), c.hit);
    if (!hit) continue;
    if (!std::isnan(c.point.x)) {
      EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    }
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    if (c.normal.y != 0) {  // at the peak either side's normal will do
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
  }
}

TEST_F(QueriesTest, TiltedNearFindsSlopesAndRoundThingsButNotBoxes) {
  engine::GameObject& hill = Object("hill", {0, 0});
  hill.SetLayer(rt.layers.NameToLayer("Ground"));
  hill.AddComponent<engine::PolygonCollider>().SetPoints({{-9, 0.5f}, {-6, 0.5f}, {-7.5f, 2}});
  Steps(1);
  EXPECT_FALSE(world.TiltedNear(-1, 1, 0.5f, 0.5f, 0.5f)) << "the ground and nothing else: boxes";
  EXPECT_TRUE(world.TiltedNear(-8.6f, -8, 1.3f, 0.5f, 0.2f)) << "the hill";
  EXPECT_FALSE(world.TiltedNear(-8.6f, -8, 1.3f, 0.5f, 0.2f, Mask("Box"))) << "the mask";
  EXPECT_TRUE(world.TiltedNear(5.5f, 6.5f, 0.5f, 1, 0.2f)) << "the ball is round";
  EXPECT_FALSE(world.TiltedNear(-4.5f, -3.5f, 0.5f, 1, 0.2f, Mask("Default"))) << "the water is a trigger";
}

TEST_F(QueriesTest, QueriesSeeBodiesWhereTheyAreNow) {
  engine::GameObject& ball = *rt.objects.Find("ball");
  // Ten steps of 0.02 seconds at 10 units a second lift the ball from y = 1 to y = 3, since no
  // gravity slows it.
  ball.GetComponent<engine::RigidBody>()->SetVelocity({0, 10});
  Steps(10);  // 2 units up
  EXPECT_EQ(NameOf(world.OverlapCircle({6, 3}, 0.1f)), "ball");
  EXPECT_EQ(NameOf(world.OverlapCircle({6, 1}, 0.1f)), "nothing");
  engine::Destroy(&ball);
  Steps(1);
  EXPECT_EQ(NameOf(world.OverlapCircle({6, 3}, 0.1f)), "nothing");
}

}  // namespace
}  // namespace physics_test
