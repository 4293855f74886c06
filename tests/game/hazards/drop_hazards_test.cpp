// Falling blocks and stompers: their timelines, the body types they switch between, and what they do to the hero.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/camera/camera_follow.h"
#include "game/hazards/fall_block.h"
#include "game/hazards/stompy_script.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::BodyType;
using engine::Vec2;

// Gravity on and a floor whose top is at y = 0.
class DropHazardsTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    physics->SetGravity({0, -9.81f});
    engine::GameObject& floor = engine::CreateObject("Floor");
    floor.SetTag("Ground");
    floor.SetLayer(rt.layers.NameToLayer("Ground"));
    floor.transform().SetPosition(Vec2{0, -0.5f});
    floor.AddComponent<engine::BoxCollider>().SetSize({80, 1});
  }
  static BodyType TypeOf(const engine::GameObject& go) { return go.GetComponent<engine::RigidBody>()->bodyType(); }
  static bool SolidOn(const engine::GameObject& go) { return go.GetComponent<engine::BoxCollider>()->enabled(); }
};

TEST_F(DropHazardsTest, AFallingBlockRattlesFallsVanishesAndComesBackArmedOnItsTimeline) {
  // wait 0.5 s, fall 1 s: ready again 2.5 s after the landing.
  engine::GameObject& block = Spawn("FallingBlock", {0, 6});
  auto& fall = *block.GetComponent<game::FallBlock>();
  fall.waitBeforeFalling = 0.5f;
  fall.dieTimer = 1;
  engine::GameObject& lander = Toucher("Player", {0, 7.3f});
  lander.GetComponent<engine::BoxCollider>()->SetTrigger(false);
  lander.GetComponent<engine::RigidBody>()->SetVelocity({0, -3});
  while (fall.canTrigger) Frames(1);  // the landing
  engine::Destroy(&lander);
  auto* anim = block.GetComponent<engine::Animator>();
  EXPECT_TRUE(anim->GetBool("Rattle"));

  struct Row {
    float at;  // seconds after the landing
    BodyType type;
    bool solid;
    bool armed;
    bool rattling;
  };
  const Row rows[] = {
      {0.45f, BodyType::Kinematic, true, false, true}, {0.6f, BodyType::Dynamic, true, false, false},
      {0.8f, BodyType::Dynamic, false, false, false},  {2.15f, BodyType::Dynamic, false, false, false},
      {2.25f, BodyType::Static, false, false, false},  {2.38f, BodyType::Kinematic, true, false, false},
      {2.55f, BodyType::Kinematic, true, true, false},
  };
  float now = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.at << " s after the landing");
    Seconds(row.at - now);
    now = row.at;
    EXPECT_EQ(TypeOf(block), row.type);
    EXPECT_EQ(SolidOn(block), row.solid);
    EXPECT_EQ(fall.canTrigger, row.armed);
    EXPECT_EQ(anim->GetBool("Rattle"), row.rattling);
  }
  EXPECT_FLOAT_EQ(block.transform().position().y, 6) << "back where it hung";
  EXPECT_EQ(block.GetComponent<engine::RigidBody>()->velocity(), Vec2(0, 0)) << "and not drifting";
  EXPECT_TRUE(anim->IsInState("spawn") || anim->IsInState("still"));
}

TEST_F(DropHazardsTest, AFallingBlockIgnoresLandingsDuringItsCycleAndAHeroWhoStaysOnIt) {
  engine::GameObject& block = Spawn("FallingBlock", {0, 6});
  auto& fall = *block.GetComponent<game::FallBlock>();
  fall.waitBeforeFalling = 0.3f;
  fall.dieTimer = 0.5f;
  game::WF_Controlls& hero = Hero({0, 7.05f});
  Frames(5);
  ASSERT_FALSE(fall.canTrigger);
  Seconds(1.1f);  // it has dropped away beneath him
  EXPECT_LT(hero.transform().position().y, 5) << "he dropped through it";
  // Back at its place (solid, 0.2 s before it is armed), he lands on it again and stays.
  while (TypeOf(block) != BodyType::Kinematic) Frames(1);
  hero.rb2d->SetVelocity({0, 0});
  hero.transform().SetPosition(Vec2{0, 7.1f});
  Frames(5);
  EXPECT_FALSE(fall.canTrigger);
  Seconds(2);
  EXPECT_TRUE(fall.canTrigger);
  EXPECT_EQ(TypeOf(block), BodyType::Kinematic);
  EXPECT_NEAR(hero.transform().position().y, 7, 0.05f) << "he stands on it, and it stays";
}

class StomperTest : public DropHazardsTest {
 protected:
  // A stomper hanging 4 units above the floor, and a hero walking in beneath it at x.
  void SetUp() override {
    DropHazardsTest::SetUp();
    stomper = &Spawn("Stomper", {0, 4});
    stomp = stomper->GetComponent<game::StompyScript>();
    killer = stomper->transform().Find("KillerZone")->gameObject().id();
    poof = stomper->transform().Find("Poof")->gameObject().id();
  }
  bool Active(engine::ObjectId id) const { return rt.objects.Get(id)->activeSelf(); }

  engine::GameObject* stomper = nullptr;
  game::StompyScript* stomp = nullptr;
  engine::ObjectId killer, poof;
};

TEST_F(StomperTest, ItArmsDropsSlamsRestsAndClimbsBackOnItsTimeline) {
  stomp->delay = 0.4f;
  EXPECT_FALSE(Active(killer)) << "harmless while it hangs";
  engine::GameObject& walker = Toucher("Player", {1.5f, 0.5f});
  walker.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  Frames(2);
  EXPECT_TRUE(Active(killer));
  EXPECT_EQ(Played("sounds/stomper_rumble.wav"), 1);
  walker.transform().SetPosition(Vec2{20, 0.5f});  // out of the zone and in again while it still hangs
  Frames(2);
  walker.transform().SetPosition(Vec2{1.5f, 0.5f});
  Frames(2);
  EXPECT_EQ(Played("sounds/stomper_rumble.wav"), 1) << "armed once";
  engine::Destroy(&walker);
  Seconds(0.22f);
  EXPECT_EQ(TypeOf(*stomper), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(stomper->transform().position().y, 4);
  // Dropping from 4 units takes about 0.9 s.
  game::CameraFollow::shakeAmount = 0;
  Seconds(0.2f);
  EXPECT_EQ(TypeOf(*stomper), BodyType::Dynamic);
  Seconds(1);
  EXPECT_NEAR(stomper->transform().position().y, 0, 0.05f);
  EXPECT_TRUE(Active(poof));
  EXPECT_FLOAT_EQ(game::CameraFollow::shakeAmount, 0.2f);
  EXPECT_GE(Played("sounds/stomper_slam.wav"), 1);
  Seconds(0.6f);
  EXPECT_FALSE(Active(poof)) << "the puff shows for 0.5 s";
  // 2.8 s after the drop (at 3.2 s) it climbs, harmless, with a rumble.
  Seconds(1.0f);  // 3.1 s
  EXPECT_TRUE(Active(killer));
  Seconds(0.2f);  // 3.3 s
  EXPECT_FALSE(Active(killer));
  EXPECT_EQ(TypeOf(*stomper), BodyType::Kinematic);
  EXPECT_TRUE(stomp->movingUp);
  EXPECT_EQ(Played("sounds/stomper_rumble.wav"), 2);
  // A hero walking in while it climbs sets nothing off.
  engine::GameObject& late = Toucher("Player", {0, 0.5f});
  late.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  Frames(3);
  engine::Destroy(&late);
  Seconds(1.2f);  // 4 units at 4 per second
  EXPECT_EQ(stomper->transform().position().y, 4) << "exactly back";
  EXPECT_TRUE(stomp->canTrigger);
  EXPECT_FALSE(stomp->movingUp);
  EXPECT_EQ(Played("sounds/stomper_rumble.wav"), 2) << "the late hero did not set it off";

  // Back at its height it is as new: the next hero sets it off again, and it drops again.
  engine::GameObject& next = Toucher("Player", {0, 0.5f});
  next.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  Frames(2);
  EXPECT_TRUE(Active(killer)) << "set off a second time";
  EXPECT_EQ(Played("sounds/stomper_rumble.wav"), 3);
  engine::Destroy(&next);
  Seconds(0.5f);
  EXPECT_EQ(TypeOf(*stomper), BodyType::Dynamic) << "and it drops a second time";
}

TEST_F(StomperTest, ItNeverCarriesAHeroOnItsBackIntoTheCeiling) {
  // A ceiling 1 unit above the hanging stomper's top (the gap the Dungeon and Winter halls leave), less than the
  // hero is tall.
  const float top = 4 + 1.7f, ceilingUnderside = top + 1;
  engine::GameObject& ceiling = engine::CreateObject("Ceiling");
  ceiling.SetTag("Ground");
  ceiling.SetLayer(rt.layers.NameToLayer("Ground"));
  ceiling.transform().SetPosition(Vec2{0, ceilingUnderside + 0.5f});
  ceiling.AddComponent<engine::BoxCollider>().SetSize({20, 1});
  stomp->delay = 0.1f;
  engine::GameObject& walker = Toucher("Player", {1.5f, 0.5f});
  walker.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  Frames(2);
  engine::Destroy(&walker);
  Seconds(1.5f);  // it rests on the floor
  ASSERT_NEAR(stomper->transform().position().y, 0, 0.05f);
  game::WF_Controlls& hero = Hero({0, 1.75f});  // he jumps onto its back
  Seconds(4);  // it would have climbed back long ago
  const float feet = hero.transform().position().y;
  EXPECT_LE(feet + 1.38f, ceilingUnderside + 0.02f) << "his head stays out of the ceiling";
  EXPECT_NEAR(feet, stomper->transform().position().y + 1.7f, 0.05f) << "he still stands on its back";
  EXPECT_GT(stomper->transform().position().y, 2) << "it climbed as far as there was room";
  EXPECT_TRUE(stomp->movingUp) << "and waits there";
  const float waiting = stomper->transform().position().y;
  for (int hop = 0; hop < 3; ++hop) {  // hopping on its back, he never lets it creep up a step at a time
    hero.rb2d->SetVelocity({0, 4});
    Seconds(0.5f);
  }
  EXPECT_EQ(stomper->transform().position().y, waiting) << "it still waits";
  EXPECT_LE(hero.transform().position().y + 1.38f, ceilingUnderside + 0.02f);
  hero.transform().SetPosition(Vec2{8, 0.05f});  // he walks off
  Seconds(1);
  EXPECT_EQ(stomper->transform().position().y, 4) << "then it climbs the rest of the way";
  EXPECT_TRUE(stomp->canTrigger);
}

TEST_F(StomperTest, AHeroCaughtBeneathIsHurtAndNeverPushedIntoTheGround) {
  stomp->delay = 0.1f;
  game::WF_Controlls& hero = Hero({0, 0});
  Frames(5);
  Seconds(1.5f);
  EXPECT_EQ(hero.health, 2) << "the harmful zone costs a heart";
  EXPECT_GT(hero.transform().position().y, -0.05f) << "his feet stay above the floor";
  EXPECT_GT(stomper->transform().position().y, hero.transform().position().y) << "it rests on him, not through him";
}

}  // namespace
