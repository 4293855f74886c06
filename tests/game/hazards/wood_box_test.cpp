// The wood box from its template: what breaks it and what it releases.
#include "game/hazards/wood_box.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;

// Brings differently tagged objects into contact with a box from the template and checks every
// sign of breaking together: collider, body type, coin, sound and animation. The second test
// follows on from a break and lets the hero pick up the released coin.
class WoodBoxTest : public game::testing::ContactsStage {};

TEST_F(WoodBoxTest, OnlyAStoneBreaksTheBoxAndItsCoinComesOutWhereItLies) {
  struct Row {
    const char* tag;
    bool breaks;
  };
  const Row rows[] = {{"projectile", true}, {"Projectile", false}, {"Player", false}, {"PlayHit", false}, {"Enemy", false}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // Each row has its own box 10 units further on, out of reach of the touchers left by earlier
    // rows.
    x += 10;
    engine::GameObject& boxObject = Spawn("WoodBox", {x, 0});
    game::WoodBox& box = *boxObject.GetComponent<game::WoodBox>();
    ASSERT_EQ(box.contents.size(), 1u);
    engine::GameObject& coin = *box.contents[0].Get();
    ASSERT_FALSE(coin.activeSelf());
    // The recording is emptied so that the count below covers this row alone.
    sounds->Clear();
    Toucher(row.tag, {x + 0.3f, 0.5f});
    Frames(2);
    EXPECT_EQ(boxObject.GetComponent<engine::BoxCollider>()->enabled(), !row.breaks);
    // Without its collider nothing could hold a dynamic body up against gravity, so a broken box
    // has to be static.
    EXPECT_EQ(boxObject.GetComponent<engine::RigidBody>()->bodyType(),
              row.breaks ? engine::BodyType::Static : engine::BodyType::Dynamic);
    EXPECT_EQ(coin.activeSelf(), row.breaks);
    EXPECT_EQ(Played("sounds/box_break.wav"), row.breaks ? 1 : 0);
    EXPECT_EQ(boxObject.GetComponent<engine::Animator>()->IsInState("whole"), !row.breaks);
    if (row.breaks) {
      EXPECT_NEAR(coin.transform().position().x, x, 1e-4f) << "the coin stays where the box was";
      EXPECT_NEAR(coin.transform().position().y, 0.5f, 1e-4f);
    }
  }
}

TEST_F(WoodBoxTest, TheHeroCollectsTheCoinOfABrokenBox) {
  Spawn("WoodBox", {0, 0});
  Toucher("projectile", {0.3f, 0.5f});
  // The box must have broken and switched its coin on before the hero arrives.
  Frames(2);
  game::GameMaster::totalCoins = 0;
  Hero({0, 0});
  Frames(2);
  EXPECT_EQ(game::GameMaster::totalCoins, 1);
  EXPECT_TRUE(game::HUDScript::CoinCollect);
}

// Only stones break a box, and a punch says so: the box knocks with a dull thud and a bubble with a flying stone
// hops up over it for a moment. The hero's feet carry the punch's tag: standing on a box knocks nothing.
TEST_F(WoodBoxTest, APunchOnlyKnocksAndShowsThatAStoneIsNeeded) {
  engine::GameObject& boxObject = Spawn("WoodBox", {1.1f, 0});
  engine::GameObject& hint = boxObject.transform().Find("Hint")->gameObject();
  engine::GameObject& coin = *boxObject.GetComponent<game::WoodBox>()->contents[0].Get();
  game::WF_Controlls& hero = Hero({0, 0});
  Seconds(1.0f);  // at rest a while, as a box of a stage is when the hero comes by
  sounds->Clear();
  hero.PunchButton();
  body->SetVelocity({0, 0});  // no ground here to end the punch's dash
  Frames(8);                  // the hand comes out 0.1 s after the press
  EXPECT_EQ(Played("sounds/box_knock.wav"), 1) << "a dull knock";
  EXPECT_TRUE(hint.activeSelf()) << "and the stone's bubble";
  EXPECT_TRUE(boxObject.GetComponent<engine::BoxCollider>()->enabled()) << "the box stays whole";
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(Played("sounds/box_break.wav"), 0);
  Seconds(1.6f);
  EXPECT_FALSE(hint.activeSelf()) << "the bubble goes again";

  Toucher("projectile", {boxObject.transform().position().x, 0.5f});
  Frames(2);
  EXPECT_TRUE(coin.activeSelf()) << "a stone still breaks it";

  engine::GameObject& other = Spawn("WoodBox", {10, 0});
  sounds->Clear();
  Hero({10, 1.0f});  // his feet on its top
  Frames(5);
  EXPECT_EQ(Played("sounds/box_knock.wav"), 0) << "feet do not knock";
  EXPECT_FALSE(other.transform().Find("Hint")->gameObject().activeSelf());
}

}  // namespace
