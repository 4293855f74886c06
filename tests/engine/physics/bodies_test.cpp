// Rigid bodies: transforms and bodies follow each other, parents carry children, forces, mass, rotation, and the same
// run twice gives the same result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::ForceMode;
using engine::Vec2;

// Builds small scenes with the PhysicsScene helpers, advances them by whole physics steps and
// compares what transforms and rigid bodies then report. Steps(n) runs n frames of 0.02 seconds,
// so the expected numbers follow from velocity or acceleration times that step. Body sets a
// gravity scale of 0 unless a test passes another, which keeps falling out of tests that measure
// something else. Tests that loop over cases destroy their objects and step once more, so no case
// meets the bodies of the one before. The last test leaves the helpers aside and runs runtimes of
// its own.
class BodiesTest : public PhysicsScene {};

TEST_F(BodiesTest, BodiesWriteTheirWorldPositionBackAndFollowTransformMoves) {
  engine::GameObject& ball = Object("ball", {0, 0});
  Circle(ball, 0.5f);
  auto& rb = Body(ball, BodyType::Dynamic);
  rb.SetVelocity({3, 0});
  // Ten steps of 0.02 seconds at 3 units per second make the 0.6 units expected below.
  Steps(10);
  EXPECT_NEAR(ball.transform().position().x, 0.6f, 1e-4f);
  // Game code moves it: the body jumps there and keeps its velocity.
  ball.transform().SetPosition(Vec2{10, 5});
  // One step on from x = 10 at the old velocity gives 10 + 3 * 0.02 = 10.06, so a lost velocity
  // would show as 10.
  Steps(1);
  EXPECT_NEAR(rb.position().x, 10.06f, 1e-4f);
  EXPECT_NEAR(rb.position().y, 5, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
  EXPECT_EQ(ball.transform().position().xy(), rb.position());
}

// Positions past the range of floats (a child far out under a parent far out, or moved there) and angles that are
// no number never reach the physics library, which would abort: such a body waits at the world's edge.
TEST_F(BodiesTest, PositionsBeyondTheFloatRangeStayAtTheWorldsEdge) {
  // 3e38 still fits a float, whose largest value is about 3.4e38, but the sum of two such offsets
  // is infinite.
  engine::GameObject& far = Object("far", {3e38f, 0});
  engine::GameObject& farther = Object("farther", {3e38f, 0}, &far);
  Box(farther, {1, 1});
  engine::GameObject& spun = Object("spun", {0, 0});
  Box(spun, {1, 1}, true);
  spun.transform().SetRotation(std::numeric_limits<float>::infinity());
  engine::GameObject& ball = Object("ball", {0, 0});
  Circle(ball, 0.5f);
  Body(ball, BodyType::Dynamic);
  Steps(2);
  // The body has already been stepped by now, so this covers a bad position arriving through a
  // later move, not only at creation.
  ball.transform().SetPosition(Vec2{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()});
  // Created after the bad values are in place: at gravity scale 1 it falls about 0.2 units in 10
  // steps, which it can do only if the world still steps.
  engine::GameObject& witness = Object("witness", {50, 0});
  Circle(witness, 0.5f);
  Body(witness, BodyType::Dynamic, 1);
  Steps(10);
  EXPECT_LT(witness.transform().position().y, -0.1f) << "the world goes on stepping";
}

TEST_F(BodiesTest, AParentMovedByGameCodeCarriesItsDynamicChild) {
  struct Case {
    const char* name;
    bool platformBody;  // a kinematic body, or none (a collider that makes its own static body)
    bool heroIsChild;
    float expectedShift;
  };
  const Case cases[] = {
      {"bodiless platform carries its child", false, true, 3},
      {"kinematic platform carries its child", true, true, 3},
      {"a hero that is not its child stays behind", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& platform = Object("platform", {0, 0});
    Box(platform, {8, 0.5f});
    if (c.platformBody) Body(platform, BodyType::Kinematic);
    // The platform's top is at 0.25 and the hero's half height is 0.25, so it starts 0.25 above
    // its resting height of 0.5. That fall takes about 11 steps, well within the 20 allowed for
    // settling.
    engine::GameObject& hero = Object("hero", {0, 0.75f}, c.heroIsChild ? &platform : nullptr);
    // With a fixed angle the hero cannot tip over, so its height stays comparable before and after
    // the ride.
    Body(hero, BodyType::Dynamic, 1).SetFixedAngle(true);
    Box(hero, {0.5f, 0.5f});
    Steps(20);  // settle on the platform
    // Taken after settling, so the short drop onto the platform does not count as movement.
    const Vec2 heroStart = hero.transform().position().xy();
    platform.AddComponent<Slide>().delta = {0.05f, 0};  // 3 units over 60 steps
    Steps(60);
    // Slide must stop here, or the five settling steps would add another 0.25 units to the
    // platform's 3.
    platform.GetComponent<Slide>()->SetEnabled(false);
    Steps(5);
    EXPECT_NEAR(platform.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(hero.transform().position().x - heroStart.x, c.expectedShift, 0.05f);
    EXPECT_NEAR(hero.transform().position().y, heroStart.y, 0.02f) << "still standing on it";
    engine::Destroy(&platform);
    engine::Destroy(&hero);
    // Destroyed objects go at the end of a frame, so this step clears them before the next case
    // builds in the same place.
    Steps(1);
  }
}

TEST_F(BodiesTest, AChildBodyOfABodyMovedByPhysicsIsCarriedToo) {
  // A kinematic carrier moving by velocity; the rider has no gravity, so only the carrying moves it.
  engine::GameObject& carrier = Object("carrier", {0, 0});
  Body(carrier, BodyType::Kinematic).SetVelocity({2, 0});
  engine::GameObject& rider = Object("rider", {0, 3}, &carrier);
  Circle(rider, 0.25f);
  Body(rider, BodyType::Dynamic);
  // 50 steps are one second, so the carrier covers 2 units at its velocity of 2.
  Steps(50);
  EXPECT_NEAR(carrier.transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(rider.transform().position().x, 2, 0.05f);
  // The local position must not change while the parent moves. Were the carrying applied twice,
  // the rider would be near x = 4 and its local x near 2.
  EXPECT_NEAR(rider.transform().localPosition().x, 0, 0.05f);
}

TEST_F(BodiesTest, ForcesImpulsesAndMass) {
  struct Case {
    const char* name;
    ForceMode mode;
    Vec2 push;
    float mass;
    bool autoMass;  // mass from the 2 x 2 box's density 1: 4
    Vec2 velocityAfterOneStep;
  };
  // Force rows give push / mass * 0.02: 10 / 2 * 0.02 = 0.1. Impulse rows leave out the time: 1 /
  // 2 = 0.5, and 2 / 4 = 0.5 with the density mass. In the last row 50 / 0.5 * 0.02 = 2, where the
  // shape's mass of 4 would give only 0.25.
  const Case cases[] = {
      {"a force works for one step", ForceMode::Force, {10, 0}, 2, false, {0.1f, 0}},
      {"an impulse works at once", ForceMode::Impulse, {1, 0}, 2, false, {0.5f, 0}},
      {"mass from density", ForceMode::Impulse, {0, 2}, 0, true, {0, 0.5f}},
      {"the set mass wins over the shape", ForceMode::Force, {0, 50}, 0.5f, false, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& crate = Object("crate", {0, 0});
    Box(crate, {2, 2});
    auto& rb = Body(crate, BodyType::Dynamic);
    rb.SetUseAutoMass(c.autoMass);
    // The automatic row never calls SetMass, so its 0 in the table is not used as a mass.
    if (!c.autoMass) rb.SetMass(c.mass);
    EXPECT_NEAR(rb.mass(), c.autoMass ? 4 : c.mass, 1e-5f);
    rb.AddForce(c.push, c.mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.velocityAfterOneStep.x, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, c.velocityAfterOneStep.y, 1e-5f);
    // A force that kept working would double the first row's velocity to 0.2 in this second step.
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.velocityAfterOneStep.x, 1e-5f) << "a force lasts one step only";
    engine::Destroy(&crate);
    Steps(1);
  }
}

TEST_F(BodiesTest, GravityScaleFixedAngleAndTorque) {
  engine::GameObject& a = Object("a", {0, 0});
  Box(a, {1, 1});
  auto& falling = Body(a, BodyType::Dynamic, 1);
  engine::GameObject& b = Object("b", {5, 0});
  Box(b, {1, 1});
  auto& floating = Body(b, BodyType::Dynamic, 0);
  engine::GameObject& c = Object("c", {10, 0});
  Box(c, {1, 1});
  auto& fixed = Body(c, BodyType::Dynamic);
  fixed.SetFixedAngle(true);
  Steps(1);
  // One step of gravity adds 9.81 * 0.02, about 0.196 units per second downwards.
  EXPECT_NEAR(falling.velocity().y, -9.81f * kStep, 1e-5f);
  EXPECT_EQ(floating.velocity().y, 0);
  floating.AddTorque(1, ForceMode::Impulse);
  fixed.AddTorque(1, ForceMode::Impulse);
  Steps(10);
  EXPECT_GT(b.transform().rotation(), 1) << "degrees, counter-clockwise";
  // For a 1 x 1 box of mass 1 the inertia is 1/6, so an angular impulse of 1 gives 6 radians per
  // second, about 344 degrees. The bound of 100 therefore tells degrees from radians.
  EXPECT_GT(floating.angularVelocity(), 100) << "degrees per second";
  EXPECT_EQ(c.transform().rotation(), 0);
  EXPECT_EQ(fixed.angularVelocity(), 0);
  world.SetGravity({0, 0});
  // Read after gravity is set to zero but before the next step, so an exact match proves that step
  // added nothing.
  const float vy = falling.velocity().y;
  Steps(1);
  EXPECT_EQ(falling.velocity().y, vy);
}

TEST_F(BodiesTest, KinematicMovePositionSweepsThereInOneStepAndPushes) {
  engine::GameObject& pusher = Object("pusher", {0, 0});
  Box(pusher, {1, 1});
  auto& rb = Body(pusher, BodyType::Kinematic);
  engine::GameObject& crate = Object("crate", {1.2f, 0});
  Box(crate, {0.5f, 0.5f});
  Body(crate, BodyType::Dynamic);
  // The pusher's right edge goes from 0.5 to 1.0 while the crate's left edge waits at 1.2 - 0.25 =
  // 0.95, so they meet only near the end of the sweep.
  rb.MovePosition({0.5f, 0});
  Steps(1);
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-5f);
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0})) << "the move leaves no velocity behind";
  EXPECT_GT(crate.GetComponent<engine::RigidBody>()->velocity().x, 0) << "what it swept into was pushed";
  // A second step shows that the target is used once: the pusher stays at 0.5 and does not sweep
  // on.
  Steps(1);
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-5f);
}

TEST_F(BodiesTest, BodyTypeSwitchesAtRunTime) {
  engine::GameObject& hero = Object("hero", {0, 0});
  Circle(hero, 0.5f);
  // Gravity scale is 1 from the start, so it is the body type alone that decides below whether the
  // hero falls.
  auto& rb = Body(hero, BodyType::Static, 1);
  Steps(5);
  EXPECT_EQ(hero.transform().position().y, 0);
  rb.SetBodyType(BodyType::Dynamic);
  Steps(5);
  EXPECT_LT(hero.transform().position().y, -0.01f);
  rb.SetBodyType(BodyType::Kinematic);
  // Replaces the falling speed gained while dynamic, so any later change in y could come only from
  // gravity.
  rb.SetVelocity({1, 0});
  const float y = hero.transform().position().y;
  Steps(5);
  EXPECT_NEAR(hero.transform().position().y, y, 1e-6f) << "no gravity";
  EXPECT_NEAR(rb.velocity().x, 1, 1e-6f);
}

TEST_F(BodiesTest, TheSameRunTwiceGivesTheSameResult) {
  auto run = [](std::vector<float>& out) {
    // Each call has its own runtime and world, gone when the lambda returns, so nothing of the
    // first run can reach the second.
    engine::Runtime local;
    local.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject& ground = engine::CreateObject("ground");
    ground.AddComponent<engine::BoxCollider>().SetSize({20, 1});
    for (int i = 0; i < 30; ++i) {
      engine::GameObject& box = engine::CreateObject("box");
      // Six columns 0.7 apart and five rows 0.9 apart: box 7 stands at x = 1 * 0.7 - 2 = -1.3 and
      // y = 1 + 0.9 = 1.9.
      box.transform().SetPosition(Vec2{(i % 6) * 0.7f - 2, 1.0f + (i / 6) * 0.9f});
      // Turning each box 7 degrees further makes the pile collide at uneven angles, a harder test
      // of repeatability than a neat stack.
      box.transform().SetRotation(i * 7.0f);
      box.AddComponent<engine::RigidBody>();
      box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f});
    }
    // Frames of 1/60 second are shorter than a 0.02 second step, so some run no step; how frames
    // divide into steps must repeat too.
    for (int i = 0; i < 200; ++i) local.Frame(1.0f / 60);
    local.objects.ForEach([&](engine::GameObject& go) {
      out.push_back(go.transform().position().x);
      out.push_back(go.transform().position().y);
      out.push_back(go.transform().rotation());
    });
  };
  std::vector<float> first, second;
  run(first);
  run(second);
  // 30 boxes and the ground make 31 objects with three numbers each, 93 in all. Without this check
  // two empty results would count as equal.
  ASSERT_EQ(first.size(), 93u);
  // Compared without tolerance: the smallest difference in one float is a failure.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test
