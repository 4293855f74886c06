// Fire hazards from their templates: what stops a fireball and how long it lives, the dispenser's and the gun's
// schedules, the explosion's fling and the wheel's spin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/fire_ball.h"
#include "game/hazards/fire_dispenser.h"
#include "game/hazards/fire_explosion.h"
#include "game/hazards/fire_gun.h"
#include "tests/game/enemies/enemy_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::FireBall;

// Each test spawns a hazard from its template, steps the stage with Frames or Seconds and then
// reads the hazard's components, the live objects or the sounds played. Nothing is reset between
// the rows of one test, so the rows keep apart by position or clear what they count.
class FireHazardsTest : public game::testing::EnemyStage {
 protected:
  // Live copies of a template, counted by name.
  int Count(const std::string& name) const {
    // The name must match exactly, and what counts is the objects present now, so an expired
    // fireball lowers the number again.
    int n = 0;
    rt.objects.ForEach([&](const engine::GameObject& go) { n += go.name() == name ? 1 : 0; });
    return n;
  }
};

// All the rows share one stage: each ball flies at its own height, 5 units above the last, while
// the obstacles are only 2 high, so no ball meets another row's obstacle.
TEST_F(FireHazardsTest, AFireballBurstsOnlyOnTheHeroOrGround) {
  struct Row {
    const char* tag;
    bool bursts;
  };
  const Row rows[] = {{"Player", true}, {"Ground", true}, {"Box", false}, {"Enemy", false}, {"KillBox", false}};
  float y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    y += 5;
    engine::GameObject& ball = Spawn("FireBallRight", {0, y});
    FireBall& fire = *ball.GetComponent<FireBall>();
    // A burst is recognised below by the speed having become 0, so it has to start above 0 for
    // that check to mean anything.
    ASSERT_GT(fire.speed, 0);
    Toucher(row.tag, {1, y}, {0.4f, 2});
    // Played counts since the last Clear. Without this the "Ground" row would read 2 hits, its own
    // and the "Player" row's.
    sounds->Clear();
    Seconds(0.4f);
    EXPECT_EQ(fire.speed == 0, row.bursts);
    EXPECT_EQ(fire.fireFX->activeSelf(), row.bursts);
    EXPECT_EQ(ball.GetComponent<engine::BoxCollider>()->enabled(), !row.bursts);
    EXPECT_EQ(ball.GetComponent<engine::SpriteRenderer>()->visible(), !row.bursts);
    EXPECT_EQ(Played("sounds/fireball_hit.wav"), row.bursts ? 1 : 0);
    if (row.bursts) {
      EXPECT_LT(ball.transform().position().x, 1) << "stopped where it struck";
    } else {
      EXPECT_GT(ball.transform().position().x, 2) << "flew on through";
    }
  }
}

// The checks bracket both lifetimes. After the first frame of 0.02 s they fall at 1.42 and 1.62 s
// for the burst ball (limit 1.5 s) and at 7.42 and 7.62 s for the free one (limit 7.5 s).
TEST_F(FireHazardsTest, AFireballLivesSevenAndAHalfSecondsOrOneAndAHalfAfterItsBurst) {
  engine::GameObject& free = Spawn("FireBallLeft", {0, 0});
  EXPECT_LT(free.GetComponent<FireBall>()->speed, 0) << "the left one flies toward -x";
  EXPECT_EQ(Played("sounds/fireball.wav"), 1) << "the launch";
  Ground(9, 11, 10);
  engine::GameObject& inGround = Spawn("FireBallRight", {10, 9.5f});  // spawned inside ground
  // Ids are kept because the objects go away during the test; a reference to a removed one must
  // not be used, while its id resolves to null.
  const engine::ObjectId freeId = free.id(), groundId = inGround.id();
  Frames(1);
  EXPECT_EQ(inGround.GetComponent<FireBall>()->speed, 0) << "bursts at once";
  Seconds(1.4f);
  EXPECT_NE(engine::ResolveObject(groundId), nullptr);
  Seconds(0.2f);
  EXPECT_EQ(engine::ResolveObject(groundId), nullptr);
  Seconds(5.8f);
  EXPECT_NE(engine::ResolveObject(freeId), nullptr);
  Seconds(0.2f);
  EXPECT_EQ(engine::ResolveObject(freeId), nullptr);
}

TEST_F(FireHazardsTest, ADispenserFiresOnItsPeriodForTheWholeStage) {
  game::FireDispenser& dispenser = *Spawn("FireDispenser", {0, 0}).GetComponent<game::FireDispenser>();
  const float delay = dispenser.delay;
  ASSERT_GT(delay, 0);
  std::vector<float> shots;
  int seen = 0;
  // The extra 0.01 s is half a step, so rounding cannot cut off the frame in which the fourth shot
  // is due.
  for (int f = 1; f * kStep <= 4 * delay + 0.01f; ++f) {
    Frames(1);
    const int now = Count("FireBallRight");
    // A rise in the count marks a shot. The baseline follows the count down too, so the next shot
    // still shows as a rise after an old fireball has expired.
    if (now > seen) shots.push_back(f * kStep);
    seen = now;
  }
  ASSERT_EQ(shots.size(), 4u);
  // The first shot is due one full delay after the spawn, not at once: k = 0 expects delay, k = 3
  // expects 4 * delay, each within one step.
  for (size_t k = 0; k < shots.size(); ++k) EXPECT_NEAR(shots[k], delay * (k + 1), kStep + 1e-4f);
  const Vec3 mouth = dispenser.spawnPos->transform().position();
  EXPECT_GT(mouth.x, 0.5f) << "the fireballs start clear of the block";
}

// In units of delay, the checks end at 2.5 (nobody there), 2.9 (no tick yet), 3.1 (third tick, one
// shot), 4.1 (fourth tick, one shot) and 5.1 (fifth tick, hero gone).
TEST_F(FireHazardsTest, AGunFiresOnItsTicksOnlyWhileTheHeroIsInItsZone) {
  game::FireGun& gun = *Spawn("FireGun", {0, 0}).GetComponent<game::FireGun>();
  const float delay = gun.delay;
  game::WF_Controlls& hero = Hero({-30, 0});
  std::set<uint64_t> seen;  // every fireball ever spawned, by id
  auto shotsAfter = [&](float seconds) {
    int fresh = 0;
    // Adding 0.5 rounds to the nearest frame; plain truncation would turn a quotient of 19.999
    // into 19 frames and shift the later checks.
    for (int f = 0; f < static_cast<int>(seconds / kStep + 0.5f); ++f) {
      Frames(1);
      rt.objects.ForEach([&](const engine::GameObject& go) {
        // Index and generation together make the key, so a new fireball that takes over a removed
        // one's index still counts as fresh.
        const uint64_t key = (uint64_t{go.id().index} << 32) | go.id().generation;
        if (go.name() == "FireBallRight" && seen.insert(key).second) ++fresh;
      });
    }
    return fresh;
  };
  EXPECT_EQ(shotsAfter(delay * 2.5f), 0) << "nobody in the zone: the ticks do nothing";
  hero.transform().SetPosition(Vec3{3, 1.5f, 0});  // in the zone, above the fireballs, halfway to the next tick
  EXPECT_EQ(shotsAfter(delay * 0.4f), 0) << "waits for the next tick";
  EXPECT_EQ(shotsAfter(delay * 0.2f), 1);
  EXPECT_EQ(Count("MuzzleFlash"), 1);
  EXPECT_EQ(shotsAfter(delay), 1);
  hero.transform().SetPosition(Vec3{-30, 0, 0});  // out before the next tick
  EXPECT_EQ(shotsAfter(delay), 0);
}

TEST_F(FireHazardsTest, AnExplosionFlingsEachPartOnceUpAndToEitherSide) {
  engine::GameObject& boom = Spawn("FireExplosion", {0, 0});
  const game::FireExplosion& ex = *boom.GetComponent<game::FireExplosion>();
  // With empty lists the loops below would check nothing, and sparks[0] would not exist.
  ASSERT_FALSE(ex.sparks.empty());
  ASSERT_FALSE(ex.fire.empty());
  Frames(1);
  struct Group {
    const std::vector<engine::Ref<engine::RigidBody>>* parts;
    float xMax, yMin, yMax;  // force ranges
  };
  const Group groups[] = {{&ex.sparks, 200, 100, 400}, {&ex.fire, 300, 100, 350}};
  std::vector<float> xs;
  for (const Group& g : groups) {
    for (const auto& ref : *g.parts) {
      const engine::RigidBody& part = *ref.Get();
      // Force is mass times velocity change over time: with mass 1 and a step of 0.02 s, a speed
      // of 4 means a force of 200. This holds only after exactly one step, hence the single frame
      // above.
      const Vec2 force = part.velocity() * (part.mass() / kStep);  // one step of force from rest, no gravity
      EXPECT_LE(std::fabs(force.x), g.xMax + 0.5f);
      EXPECT_GE(force.y, g.yMin - 0.5f);
      EXPECT_LT(force.y, g.yMax + 0.5f);
      xs.push_back(force.x);
    }
  }
  const Vec2 once = ex.sparks[0].Get()->velocity();
  Frames(3);
  // Exact equality works because nothing else acts on the part; a second fling would change the
  // velocity.
  EXPECT_EQ(ex.sparks[0].Get()->velocity(), once) << "flung once, then left to fly";
  bool differ = false;
  for (float x : xs) differ = differ || x != xs[0];
  EXPECT_TRUE(differ) << "every part draws its own numbers";
}

TEST_F(FireHazardsTest, TheWheelSpinsEverFaster) {
  engine::RigidBody& wheel = *Spawn("FireWheel", {0, 0}).GetComponent<engine::RigidBody>();
  Seconds(0.5f);
  const float early = wheel.angularVelocity();
  Seconds(1);
  const float later = wheel.angularVelocity();
  EXPECT_GT(early, 0) << "counter-clockwise";
  // A steady torque from rest would give three times the early speed, 1.5 s against 0.5 s. The
  // factor 1.5 rules out a constant spin and leaves room for damping.
  EXPECT_GT(later, early * 1.5f);
}

}  // namespace
