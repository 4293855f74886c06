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

}  // namespace
