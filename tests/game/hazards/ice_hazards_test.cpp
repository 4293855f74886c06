// Icicles (their zone, the fall, the shatter) and the ice block the hero pushes.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/ice_spike.h"
#include "game/hazards/spike_trigger.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::BodyType;
using engine::Vec2;

// The stages' gravity and a floor whose top is at y = 0.
class IceHazardsTest : public game::testing::ContactsStage {
 protected:
  // The base stage has to be set up first, since it provides the physics and layers used here. The
  // floor is remembered so that a test can switch it off.
  void SetUp() override {
    ContactsStage::SetUp();
    physics->SetGravity(game::WF_Controlls::kStageGravity);
    floor = &Floor({0, 0}, 80);
  }
  // Takes the middle of the top surface, not of the box: the box is 1 high, so its centre goes 0.5
  // lower. Floor({0, 0}, 80) fills x from -40 to 40 and y from -1 to 0.
  engine::GameObject& Floor(Vec2 topCentre, float width) {
    engine::GameObject& go = engine::CreateObject("Floor");
    go.SetTag("Ground");
    go.SetLayer(rt.layers.NameToLayer("Ground"));
    go.transform().SetPosition(topCentre - Vec2{0, 0.5f});
    go.AddComponent<engine::BoxCollider>().SetSize({width, 1});
    return go;
  }
  // A zone over [x - 2, x + 2] x [0, 6] and icicles hanging 6 units up at the given xs.
  game::SpikeTrigger& Zone(float x) {
    return *Spawn("IcicleTrigger", {x, 0}).GetComponent<game::SpikeTrigger>();
  }
  engine::GameObject& Icicle(float x, game::SpikeTrigger& zone, float height = 6) {
    engine::GameObject& go = Spawn("Icicle", {x, height});
    // This link decides which zone lets the icicle go, so it is set right after the spawn, before
    // any frame runs.
    go.GetComponent<game::IceSpike>()->spiki = &zone;
    return go;
  }
  // Stands in for the hero with a bare 0.6 by 1.2 box. At y = 0.6 its feet are at 0, and without
  // gravity it stays where it is put, even with no floor.
  engine::GameObject& Walker(Vec2 at) {
    engine::GameObject& hand = Toucher("Player", at, {0.6f, 1.2f});
    hand.GetComponent<engine::RigidBody>()->SetGravityScale(0);
    return hand;
  }
  int Shatters() const {
    int n = 0;
    // ForEach can still visit objects already marked as destroyed, so those are left out; each
    // remaining match adds 1.
    rt.objects.ForEach([&](const engine::GameObject& go) { n += go.name() == "IceShatter" && !go.isDestroyed(); });
    return n;
  }

  engine::GameObject* floor = nullptr;
};

TEST_F(IceHazardsTest, OneZoneReleasesAllItsIciclesInTheSameFrameAndOnlyThen) {
  game::SpikeTrigger& zone = Zone(0);
  game::SpikeTrigger& other = Zone(20);
  engine::GameObject* mine[] = {&Icicle(-1, zone), &Icicle(0, zone), &Icicle(1.5f, zone)};
  // The control: it hangs in another zone and has to stay kinematic when the first zone fires.
  engine::GameObject& elsewhere = Icicle(20, other);
  // The hero touching a hanging icicle sets nothing off.
  engine::GameObject& jumper = Walker({0, 5.5f});
  // The jumper's box reaches from y = 4.9 to 6.1 and the zone goes up to 6, so with its collider
  // on the zone would fire and hide what the touch alone does.
  zone.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);  // keep the zone out of this
  Frames(5);
  for (engine::GameObject* icicle : mine) EXPECT_EQ(icicle->GetComponent<engine::RigidBody>()->bodyType(), BodyType::Kinematic);
  EXPECT_EQ(Played("sounds/ice_shatter.wav"), 0);
  // The jumper has to go before the zone is switched on again, or it would set the zone off
  // itself.
  engine::Destroy(&jumper);
  zone.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Frames(2);

  Walker({0, 0.6f});
  while (!zone.triggered) Frames(1);  // the frame whose physics step fired the zone, and whose update sees it
  EXPECT_FALSE(zone.gameObject().GetComponent<engine::BoxCollider>()->enabled()) << "the zone fires once";
  // Read in the very frame the loop stopped in, with no further step, so an icicle released even
  // one frame late fails here.
  for (engine::GameObject* icicle : mine) EXPECT_EQ(icicle->GetComponent<engine::RigidBody>()->bodyType(), BodyType::Dynamic);
  EXPECT_EQ(elsewhere.GetComponent<engine::RigidBody>()->bodyType(), BodyType::Kinematic) << "another zone's";
}

// Each row runs in its own zone, 20 units from the last. Zones are only 4 wide, so the walker of
// one row cannot reach the other's.
TEST_F(IceHazardsTest, AFallingIcicleShattersOnTheHeroOrOnGroundOnceAndIsGoneThreeSecondsAfterItsRelease) {
  struct Row {
    const char* on;
    bool hero;
  };
  const Row rows[] = {{"ground", false}, {"the hero", true}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.on);
    sounds->Clear();
    game::SpikeTrigger& zone = Zone(x);
    engine::GameObject& icicle = Icicle(x, zone);
    const engine::ObjectId id = icicle.id();
    // The hero stands under it (and is hit), or lets it go from far off (the zone is wide) and it hits ground.
    engine::GameObject& hand = Walker({row.hero ? x : x + 1.8f, 0.6f});
    // Taken before the icicle breaks, so the checks compare against this row's own start: one more
    // after the shatter, the same number again once the shards are gone.
    const int before = Shatters();
    // Stops at the first shatter sound, or after 120 frames (2.4 s), so an icicle that never
    // breaks fails the assertion instead of looping forever.
    for (int i = 0; i < 120 && Played("sounds/ice_shatter.wav") == 0; ++i) Frames(1);
    ASSERT_EQ(Played("sounds/ice_shatter.wav"), 1);
    EXPECT_EQ(Shatters(), before + 1);
    EXPECT_FALSE(icicle.GetComponent<engine::SpriteRenderer>()->enabled()) << "invisible";
    EXPECT_FALSE(icicle.GetComponent<engine::BoxCollider>()->enabled()) << "and touching nothing more";
    if (row.hero) {
      EXPECT_GT(icicle.transform().position().y, 0.5f) << "it broke on him, above the ground";
    }
    Seconds(1);
    EXPECT_EQ(Played("sounds/ice_shatter.wav"), 1) << "once";
    EXPECT_NE(rt.objects.Get(id), nullptr) << "the invisible icicle falls on";
    // This makes 3.2 s since the shatter, which itself came after the release, so the 3 s limit
    // has passed however long the fall took. The next wait brings it to 4.7 s, beyond the shards'
    // 4 s.
    Seconds(2.2f);
    EXPECT_EQ(rt.objects.Get(id), nullptr) << "removed 3 s after its release";
    Seconds(1.5f);
    EXPECT_EQ(Shatters(), before) << "the shards are gone 4 s after the shatter";
    engine::Destroy(&hand);
    x += 20;
  }
}

TEST_F(IceHazardsTest, AnIcicleThatMeetsNothingIsRemovedWithoutShattering) {
  // With the floor off and the walker standing to one side at 1.8, nothing lies in the icicle's
  // path, so only its timer can remove it: still there at 2.9 s, gone at 3.1 s.
  floor->SetActive(false);
  game::SpikeTrigger& zone = Zone(0);
  engine::GameObject& icicle = Icicle(0, zone, 30);
  const engine::ObjectId id = icicle.id();
  Walker({1.8f, 0.6f});
  while (!zone.triggered) Frames(1);
  Seconds(2.9f);
  EXPECT_NE(rt.objects.Get(id), nullptr);
  Seconds(0.2f);
  EXPECT_EQ(rt.objects.Get(id), nullptr);
  EXPECT_EQ(Played("sounds/ice_shatter.wav"), 0);
  EXPECT_EQ(Shatters(), 0);
}

TEST_F(IceHazardsTest, TheHeroPushesAnIceBlockOnlyFromBesideItWithinReachAndFacingIt) {
  struct Row {
    const char* what;
    float heroX;      // the block stands at 0, 2 wide
    bool facingRight;
    bool wallBeyond;  // a wall right against its far side
    bool zone;        // a trigger zone (a checkpoint's) over the hero, the block and the way ahead
    float moved;      // after one second
  };
  const Row rows[] = {
      {"from the left, facing it", -1.4f, true, false, false, 2.5f},
      {"from the left, facing away", -1.4f, false, false, false, 0},
      {"from the right, facing it", 1.4f, false, false, false, -2.5f},
      {"from the right, facing away", 1.4f, true, false, false, 0},
      {"out of reach", -2.0f, true, false, false, 0},
      {"against a wall", -1.4f, true, true, false, 0},
      {"through a checkpoint's zone", -1.4f, true, false, true, 2.5f},
      {"against a wall inside a checkpoint's zone", -1.4f, true, true, true, 0},
  };
  floor->transform().SetLocalScale({5, 1, 1});  // under every row's block, 20 units apart
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::GameObject& block = Spawn("IceBlock", {x, 0});
    if (row.wallBeyond) {
      engine::GameObject& wall = Floor({x + 1.5f, 3}, 1);
      wall.transform().SetLocalScale({1, 6, 1});
    }
    if (row.zone) ContactsStage::Zone("Spawn1", {x + 1, 1.5f}, {12, 3});
    game::WF_Controlls& hero = Hero({x + row.heroX, 0});
    hero.facingRight = row.facingRight;
    hero.transform().SetLocalScale({row.facingRight ? 1.0f : -1.0f, 1, 1});
    hero.rb2d->SetGravityScale(0);
    hero.rb2d->SetBodyType(BodyType::Kinematic);  // he stands where he is put
    Frames(2);
    const float start = block.transform().position().x;
    for (int i = 0; i < 50; ++i) {  // one second, the hero walking along behind it
      Frames(1);
      hero.transform().SetPosition(Vec2{block.transform().position().x + row.heroX, 0});
    }
    EXPECT_NEAR(block.transform().position().x - start, row.moved, 0.1f);
    EXPECT_FLOAT_EQ(block.transform().position().y, 0) << "it slides, it does not lift";
    engine::Destroy(&hero.gameObject());
    x += 20;
  }
}

TEST_F(IceHazardsTest, AnIceBlockPushedOffALedgeFallsLandsAndCanBePushedOnBelow) {
  // The floor (top at 0) ends at x = 10; a lower floor's top is 4 units down beyond it.
  floor->transform().SetPosition(Vec2{-30, -0.5f});
  Floor({30, -4}, 40);
  engine::GameObject& block = Spawn("IceBlock", {6, 0});
  game::WF_Controlls& hero = Hero({4.6f, 0});
  hero.rb2d->SetGravityScale(0);
  hero.rb2d->SetBodyType(BodyType::Kinematic);
  const auto push = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Frames(1);
      hero.transform().SetPosition(Vec2{block.transform().position().x - 1.4f, block.transform().position().y});
    }
  };
  push(1);
  EXPECT_FLOAT_EQ(block.transform().position().y, 0) << "on the floor it slides level";
  push(1.5f);  // past the end
  hero.transform().SetPosition(Vec2{0, 0});  // he stays on the ledge
  Seconds(1.5f);
  EXPECT_NEAR(block.transform().position().y, -4, 0.002f) << "it fell and landed on the lower floor";
  const float landed = block.transform().position().x;
  EXPECT_GT(landed, 11) << "clear of the ledge it fell past";
  Seconds(0.5f);
  EXPECT_NEAR(block.transform().position().y, -4, 0.002f) << "and rests there, neither above nor in it";
  EXPECT_FLOAT_EQ(block.transform().position().x, landed);
  hero.transform().SetPosition(Vec2{landed - 1.4f, -4});  // he jumps down after it
  push(1);
  EXPECT_NEAR(block.transform().position().x - landed, 2.5f, 0.1f) << "pushable again below";
  EXPECT_NEAR(block.transform().position().y, -4, 0.02f);
}

}  // namespace
