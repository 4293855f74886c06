// The fire spitter and the sword enemy from their templates: the attack timelines after the hero is seen, and
// deaths that wait for a moment when the hero can be hurt.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/fire_spitter_ai.h"
#include "game/enemies/helmi_script.h"
#include "game/hazards/fire_ball.h"
#include "game/enemies/side_collider.h"
#include "tests/game/enemies/enemy_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::FireSpitterAI;
using game::HelmiScript;
using game::WF_Controlls;

class ShootingEnemiesTest : public game::testing::EnemyStage {
 protected:
  void SetUp() override {
    EnemyStage::SetUp();
    // Tests that call DestroyAll lose this floor too and have to lay it again.
    Ground(-40, 40, 0);
  }
  // Something tagged "Player" that keeps `ahead` units in front of the enemy, inside its detector.
  engine::GameObject& Watcher(Vec2 at) { return Toucher("Player", at, {0.6f, 1.2f}); }
  static void KeepAhead(engine::GameObject& watcher, const engine::GameObject& enemy, bool facingRight, float ahead) {
    // The enemy walks, so the watcher is placed anew from its current position before a frame;
    // left where it was, it would slip out of the detector. Its height stays at 0.7.
    const Vec3 p = enemy.transform().position();
    watcher.transform().SetPosition(Vec2{p.x + (facingRight ? ahead : -ahead), 0.7f});
  }
  int Count(const std::string& name) const {
    int n = 0;
    // Counts active objects only, so a switched-off part with the same name does not add to an
    // exact count.
    rt.objects.ForEach([&](const engine::GameObject& go) { n += go.name() == name && go.activeInHierarchy() ? 1 : 0; });
    return n;
  }
};

TEST_F(ShootingEnemiesTest, TheSpitterStopsChargesSpitsThenWalksOnRightAndAttacksAgainAfter3Point3s) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "facing right" : "facing left");
    rt.objects.DestroyAll();
    Frames(1);
    Ground(-40, 40, 0);
    engine::GameObject& go = Spawn("FireSpitter", {0, 0});
    FireSpitterAI& spitter = *go.GetComponent<FireSpitterAI>();
    // With this off, the sign of walkSpeed decides the way the spitter faces, so the left row only
    // has to negate it. Both are set before its first frame.
    spitter.startLeft = false;
    if (!right) spitter.walkSpeed = -spitter.walkSpeed;
    Frames(2);
    ASSERT_EQ(spitter.facingRight, right);
    const std::string ball = right ? "FireBallRight" : "FireBallLeft";  // the first fireball's
    const float x0 = go.transform().position().x;
    engine::GameObject& watcher = Watcher({right ? x0 + 3 : x0 - 3, 0.7f});
    sounds->Clear();
    // Times after the watcher appears: the detector rises on the first physics step with it inside.
    float spat = -1, walkingOn = -1;
    std::vector<float> fireballs;
    std::vector<std::string> kinds;
    std::set<uint64_t> seen;
    float stillFrom = -1, stillTo = -1;
    float last = go.transform().position().x;
    // Has to run past the second fireball, due at 0.8 + 3.3 = 4.1 s.
    for (int f = 1; f <= 260; ++f) {
      // Passes the current facing, not the row's: a spitter that began to the left walks on to the
      // right after its attack, and the watcher has to change sides with it to stay in view.
      KeepAhead(watcher, go, spitter.facingRight, 3);
      Frames(1);
      const float t = f * kStep;
      rt.objects.ForEach([&](const engine::GameObject& b) {
        if (!b.GetComponent<game::FireBall>()) return;
        // Joins index and generation into one key, so a later fireball that reuses a freed index
        // still counts as new. The insert succeeds only at the first sighting, which gives the
        // fireball's time.
        if (seen.insert((uint64_t{b.id().index} << 32) | b.id().generation).second) {
          fireballs.push_back(t);
          kinds.push_back(b.name());
        }
      });
      const float x = go.transform().position().x;
      // Takes the first frame without movement and the first one with movement after it, so only
      // the first attack's pause is measured.
      if (x == last && stillFrom < 0) stillFrom = t;
      if (x != last && stillFrom >= 0 && stillTo < 0) stillTo = t;
      last = x;
      if (walkingOn < 0 && spitter.walkSpeed == FireSpitterAI::kWalkOn) walkingOn = t;
    }
    ASSERT_GE(fireballs.size(), 2u);
    spat = fireballs[0];
    // The timings here allow two steps, since the detector reacts in a physics step and the test
    // looks only after whole frames.
    EXPECT_NEAR(spat, 0.8f, 2 * kStep + 1e-4f);
    EXPECT_NEAR(stillTo - stillFrom, 1.3f, 2 * kStep + 1e-4f) << "stands still while it attacks";
    EXPECT_NEAR(walkingOn, 1.3f, 2 * kStep + 1e-4f);
    EXPECT_NEAR(fireballs[1] - fireballs[0], 3.3f, 2 * kStep + 1e-4f) << "the watcher never left";
    EXPECT_EQ(kinds[0], ball) << "the fireball of the way it faced";
    EXPECT_EQ(kinds[1], "FireBallRight") << "it walks on to the right after every attack";
    // The two counts agree only if the run does not stop between a charge and its fireball; keep
    // that in mind when changing the number of frames.
    EXPECT_EQ(Played("sounds/fire_charge.wav"), static_cast<int>(fireballs.size())) << "a hiss with every charge";
  }
}

TEST_F(ShootingEnemiesTest, TheSwordEnemyCreepsSwingsAndWalksOnAtItsOldSpeed) {
  engine::GameObject& go = Spawn("SwordEnemy", {0, 0});
  HelmiScript& helmi = *go.GetComponent<HelmiScript>();
  Frames(2);
  const float speed = helmi.walkSpeed;
  // The walking speed has to differ from the creep, or slowing down and speeding up again could
  // not be told apart below.
  ASSERT_GT(speed, HelmiScript::kCreep);
  engine::GameObject& watcher = Watcher({go.transform().position().x + 1.5f, 0.7f});
  sounds->Clear();
  std::vector<float> live;
  std::vector<float> swings;
  bool crept = false;
  bool wasLive = false;
  float restored = -1;
  for (int f = 1; f <= 180; ++f) {
    KeepAhead(watcher, go, helmi.facingRight, 1.5f);
    Frames(1);
    const float t = f * kStep;
    const bool on = helmi.swordFX->activeSelf();
    if (on) live.push_back(t);
    // A swing begins where the effect turns on after being off; the frames in which it stays on
    // belong to the same swing.
    if (on && !wasLive) swings.push_back(t);
    wasLive = on;
    if (t < 0.8f && helmi.walkSpeed == HelmiScript::kCreep) crept = true;
    // The old speed counts as restored only after a creep was seen; without that condition the
    // first frames, before the enemy reacts, would already match.
    if (crept && restored < 0 && helmi.walkSpeed == speed) restored = t;
  }
  EXPECT_TRUE(crept);
  ASSERT_FALSE(live.empty());
  EXPECT_NEAR(live.front(), 0.4f, 2 * kStep + 1e-4f);
  // With fewer than two swings the 0 makes the check fail instead of reading past the end. The
  // second swing is due at 0.4 + 2.9 = 3.3 s, which the loop has to cover.
  EXPECT_NEAR(swings.size() > 1 ? swings[1] - swings[0] : 0, 2.9f, 2 * kStep + 1e-4f);
  EXPECT_EQ(Played("sounds/sword_swing.wav"), static_cast<int>(swings.size()));
  EXPECT_NEAR(restored, 0.9f, 2 * kStep + 1e-4f) << "walks on at its old speed after the creep";
}

TEST_F(ShootingEnemiesTest, AStruckShooterDiesOnlyOnceTheHeroCanBeHurt) {
  for (const char* prefab : {"FireSpitter", "SwordEnemy"}) {
    SCOPED_TRACE(prefab);
    rt.objects.DestroyAll();
    ResetShared();
    Frames(1);
    Ground(-40, 40, 0);
    engine::GameObject& go = Spawn(prefab, {0, 0});
    Frames(1);
    // Exactly one of the two is found for either template; from here on it tells which enemy the
    // row is about.
    auto* spitter = go.GetComponent<FireSpitterAI>();
    auto* helmi = go.GetComponent<HelmiScript>();
    game::SideCollider& box = spitter ? *spitter->killBox.Get() : *helmi->killBox.Get();
    engine::GameObject& killer = spitter ? *spitter->killer.Get() : *helmi->killer.Get();
    const engine::ObjectId id = go.id();
    WF_Controlls::canGetHit = false;  // the hero has just been hit
    Toucher("projectile", go.transform().position().xy() + box.gameObject().GetComponent<engine::BoxCollider>()->offset());
    Seconds(0.3f);
    EXPECT_FALSE(box.gameObject().activeSelf()) << "the kill box fired";
    // The box switches off at the hit, so it cannot be struck again; this flag is what carries the
    // blow until the hero can be hurt.
    EXPECT_TRUE(box.hitPlayer) << "and keeps its flag";
    EXPECT_TRUE(killer.activeSelf()) << "still alive";
    WF_Controlls::canGetHit = true;
    sounds->Clear();
    // A single frame is enough for the stored hit to take effect. It also fixes the time of death,
    // from which the removal is measured below.
    Frames(1);
    EXPECT_FALSE(killer.activeSelf());
    EXPECT_FALSE(go.GetComponent<engine::SpriteRenderer>()->visible());
    EXPECT_EQ(Played("sounds/enemy_die.wav"), 1);
    EXPECT_EQ(Count(spitter ? "SpitterCorpse" : "HelmiCorpse"), 1);
    if (helmi) {
      EXPECT_FALSE(helmi->sword->activeSelf());
      EXPECT_EQ(Count("SwordCorpse"), 1);
      EXPECT_FALSE(go.GetComponent<engine::RigidBody>()->fixedAngle()) << "it may tumble";
    }
    // Brackets the removal: 0.44 s after that frame the object is still there, 0.54 s after it is
    // gone.
    Seconds(0.44f);
    EXPECT_NE(engine::ResolveObject(id), nullptr);
    Seconds(0.1f);
    EXPECT_EQ(engine::ResolveObject(id), nullptr) << "gone 0.5 s after death";
  }
}

}  // namespace
