// The bounce pad's animation, DestroyEverything and DelayKill.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/hazards/bounce_pad.h"
#include "game/hazards/delay_kill.h"
#include "game/hazards/destroy_everything.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;

// Puts single objects into a running stage, lets frames pass and checks what each mechanism did to
// them. The pad tests spawn the template and bring a tagged toucher or the hero into contact with
// it, while the other two build their objects by hand. An object that is about to vanish is looked
// up by its ObjectId after every wait, because a reference to it would dangle once it is gone.
class SmallMechanismsTest : public game::testing::ContactsStage {};

TEST_F(SmallMechanismsTest, ABouncePadSpringsOnlyForThePlayerTag) {
  struct Row {
    const char* tag;
    bool springs;
  };
  const Row rows[] = {{"Player", true}, {"player", false}, {"Enemy", false}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // Pads and touchers of earlier rows stay in the stage, so each row moves 10 units along to
    // keep clear of them.
    x += 10;
    engine::GameObject& pad = Spawn("BouncePad", {x, 0});
    Toucher(row.tag, {x, 0.3f});
    Frames(2);
    EXPECT_EQ(pad.GetComponent<engine::Animator>()->IsInState("bounce"), row.springs);
  }
}

TEST_F(SmallMechanismsTest, TheTemplatesBouncePadLaunchesTheHeroWithItsPower) {
  engine::GameObject& pad = Spawn("BouncePad", {0, 0});
  game::WF_Controlls& hero = Hero({0, 0.1f});
  Frames(2);
  EXPECT_FLOAT_EQ(hero.rb2d->velocity().y, pad.GetComponent<game::BouncePad>()->power);
  EXPECT_EQ(hero.rb2d->velocity().x, 0);
}

TEST_F(SmallMechanismsTest, WhateverCollidesWithDestroyEverythingIsGoneAtTheEndOfThatFrame) {
  engine::GameObject& pit = engine::CreateObject("Pit");
  pit.transform().SetPosition(Vec2{0, 0});
  pit.AddComponent<engine::BoxCollider>().SetSize({4, 1});
  pit.AddComponent<game::DestroyEverything>();

  engine::GameObject& rock = engine::CreateObject("Rock");
  rock.SetTag("Ground");
  rock.transform().SetPosition(Vec2{0, 3});
  // From 2.75, the rock's underside, to 0.5, the pit's top, is 2.25 units, which takes 0.045 s at
  // this speed.
  rock.AddComponent<engine::RigidBody>().SetVelocity({0, -50});
  rock.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f});
  const engine::ObjectId id = rock.id();
  bool sawItDoomed = false;
  for (int i = 0; i < 10 && rt.objects.Get(id); ++i) {
    rt.Frame(kStep);
    // A rock that is still found here but marked destroyed would mean its removal had slipped into
    // the next frame.
    if (engine::GameObject* r = rt.objects.Get(id)) sawItDoomed |= r->isDestroyed();
  }
  EXPECT_EQ(rt.objects.Get(id), nullptr);
  EXPECT_FALSE(sawItDoomed) << "never left standing at the end of a frame";
  EXPECT_NE(rt.objects.Get(pit.id()), nullptr);
}

TEST_F(SmallMechanismsTest, DelayKillRemovesItsObjectAfterItsDelay) {
  // Made switched off, so that it is created (wakes) once its delay is set, as a template's copy would be.
  engine::GameObject& shard = engine::CreateObject("Shard");
  shard.SetActive(false);
  shard.AddComponent<game::DelayKill>().delay = 0.5f;
  const engine::ObjectId id = shard.id();
  // Twice the delay passes while the shard is inactive, so this also shows that the countdown
  // waits for activation.
  Seconds(1);
  shard.SetActive(true);
  Seconds(0.48f);
  EXPECT_NE(rt.objects.Get(id), nullptr);
  Seconds(0.04f);
  EXPECT_EQ(rt.objects.Get(id), nullptr);
}

}  // namespace
