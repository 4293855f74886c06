// Treasure chests, the coins they throw, and the coin reward paid when its object is switched on.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/store.h"
#include "game/pickups/chest_script.h"
#include "game/pickups/reward_chest.h"
#include "game/state/game_master.h"
#include "game/state/store_keys.h"
#include "tests/frame_limit.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using game::GameMaster;

using engine::BodyType;
using engine::Vec2;

// The stages' gravity and a floor whose top is at y = 0.
class ChestTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    // The coin and lid timings below depend on how fast things fall, so the tests use the stages'
    // own gravity.
    physics->SetGravity(game::WF_Controlls::kStageGravity);
    floor = &engine::CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(rt.layers.NameToLayer("Ground"));
    floor->transform().SetPosition(Vec2{0, -0.5f});
    // 80 wide around x = 0, the floor reaches from -40 to 40, under the chests at 0 and 20 and the
    // loose coin at 30.
    floor->AddComponent<engine::BoxCollider>().SetSize({80, 1});
  }
  // The hero's touch, as a trigger that does not fall.
  engine::GameObject& Touch(Vec2 at, Vec2 size = {0.6f, 1.2f}) {
    engine::GameObject& hand = Toucher("Player", at, size);
    hand.GetComponent<engine::RigidBody>()->SetGravityScale(0);
    return hand;
  }
  static int ActiveCount(const game::ChestScript& chest) {
    int n = 0;
    // A reference whose object is gone counts as not shown.
    for (const engine::ObjectRef& c : chest.coins) n += c.Get() && c.Get()->activeSelf();
    return n;
  }

  engine::GameObject* floor = nullptr;
};

TEST_F(ChestTest, ATouchOpensTheChestOnceAndItsCoinsPopOutInTurn) {
  struct Row {
    const char* what;
    bool empty;
  };
  const Row rows[] = {{"five coins", false}, {"no coins", true}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The opening sound is counted from zero for each chest.
    sounds->Clear();
    engine::GameObject& chestObject = Spawn("Chest", {x, 0});
    // Chests stand 20 apart so that one row's touch cannot reach the other's chest. x has already
    // moved on when the hand is placed, hence x - 20 there.
    x += 20;
    auto& chest = *chestObject.GetComponent<game::ChestScript>();
    // With no coins to throw, the chest must still open in full: sound, poof and flung lid.
    if (row.empty) chest.coins.clear();
    engine::GameObject& lid = *chest.chestTop.Get();
    Frames(5);
    EXPECT_TRUE(chest.particles->activeSelf());
    engine::GameObject& hand = Touch({x - 20, 0.6f});
    Frames(1);  // the physics step of this frame opens it
    EXPECT_TRUE(chest.opened);
    EXPECT_EQ(Played("sounds/chest_open.wav"), 1);
    EXPECT_TRUE(chest.poof->activeSelf());
    EXPECT_FALSE(chest.particles->activeSelf());
    EXPECT_FALSE(chestObject.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(lid.GetComponent<engine::RigidBody>()->bodyType(), BodyType::Dynamic);
    // One coin every 0.15 s.
    const int expected[] = {0, 1, 2, 3, 4, 5, 5};
    // Each pass looks first and then waits 0.15 s. After three waits, 0.45 s, three coins are out;
    // after six, 0.9 s, there are still five because the list is used up.
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(ActiveCount(chest), row.empty ? 0 : expected[k]) << "at " << k * 0.15f + 0.07f << " s";
      Seconds(0.15f);
    }
    EXPECT_NE(lid.GetComponent<engine::RigidBody>()->angularVelocity(), 0) << "the lid spins";
    // The hand moves away and back: a chest opens once.
    hand.transform().SetPosition(Vec2{-50, 0});
    // The hand needs frames away from the chest, so that its return is a new touch and not the old
    // one going on.
    Frames(2);
    hand.transform().SetPosition(chestObject.transform().position().xy() + Vec2{0, 0.6f});
    Frames(2);
    EXPECT_EQ(Played("sounds/chest_open.wav"), 1);
    Seconds(2);
    EXPECT_FALSE(lid.activeSelf()) << "the flung lid is gone where it lands";
    engine::Destroy(&hand);
  }
}

TEST_F(ChestTest, AChestCoinFreezesOnTheGroundAndIsCollectableOnlyAfterItsFirstPointFiveSixSeconds) {
  engine::GameObject& chestObject = Spawn("Chest", {0, 0});
  auto& chest = *chestObject.GetComponent<game::ChestScript>();
  // One coin is left in the list, so a total of 1 later can only mean that this coin was
  // collected.
  chest.coins.resize(1);
  engine::GameObject& coin = *chest.coins[0].Get();
  auto* body = coin.GetComponent<engine::RigidBody>();
  // The hero stands over the whole spot where it can land.
  engine::GameObject& hand = Touch({0, 2}, {8, 8});
  // The frame limit turns a coin that never appears into a failure instead of an endless loop.
  for (int f = 0; !coin.activeSelf(); ++f) {
    ASSERT_LT(f, test_support::FrameLimit(1)) << "no coin was thrown in a second of game time";
    Frames(1);
  }
  const float thrownAt = rt.time.time;
  bool staticInTheAir = false;
  bool staticBeforeTheTest = false;
  for (int f = 0; rt.time.time - thrownAt < 0.54f; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(0.54f)) << test_support::StoodStill(0.54f);
    Frames(1);
    // Gathered over all frames, but only those in the first 0.36 s after the throw count; a coin
    // frozen later than that is not held against it here.
    staticBeforeTheTest |= rt.time.time - thrownAt < 0.36f && body->bodyType() == BodyType::Static;
    EXPECT_EQ(game::GameMaster::totalCoins, 0) << "not collectable " << rt.time.time - thrownAt << " s after the throw";
  }
  EXPECT_FALSE(staticBeforeTheTest);
  // A coin at rest lies near 0.32, so above 0.5 it has not landed: being collected does not wait
  // for the ground.
  EXPECT_GT(coin.transform().position().y, 0.5f) << "still in the air";
  Frames(3);  // 0.56 s: its trigger is on, inside the hero's touch
  EXPECT_EQ(game::GameMaster::totalCoins, 1);

  // A second coin, with no hero about: it lands and freezes, and falls again when the floor goes.
  engine::Destroy(&hand);
  // With the hand gone nothing collects the loose coin, and the old chest has no coins left to
  // throw.
  chest.coins.clear();
  engine::GameObject& loose = Spawn("ChestCoin", {30, 0.5f});
  auto* looseBody = loose.GetComponent<engine::RigidBody>();
  for (int i = 0; i < 300 && looseBody->bodyType() != BodyType::Static; ++i) {
    Frames(1);
    // Rest is accepted up to 0.32 + 0.12 = 0.44, so a coin that is Static above 0.45 has frozen
    // before reaching the floor.
    staticInTheAir |= looseBody->bodyType() == BodyType::Static && loose.transform().position().y > 0.45f;
  }
  EXPECT_FALSE(staticInTheAir);
  // Stops the test here if the coin never settled, as the steps below start from a frozen one.
  ASSERT_EQ(looseBody->bodyType(), BodyType::Static) << "it settled";
  EXPECT_NEAR(loose.transform().position().y, 0.32f, 0.12f) << "on the floor";
  // Switched on again where it lay, it is thrown again.
  loose.SetActive(false);
  // Switching the coin on is what throws it, so a coin that was already frozen has to become
  // Dynamic again.
  loose.SetActive(true);
  Frames(10);
  EXPECT_EQ(looseBody->bodyType(), BodyType::Dynamic);
  EXPECT_GT(loose.transform().position().y, 1) << "thrown up again";
  for (int i = 0; i < 300 && looseBody->bodyType() != BodyType::Static; ++i) Frames(1);
  ASSERT_EQ(looseBody->bodyType(), BodyType::Static);
  // Taking the floor away must release the frozen coin; the height checked below, under -0.5, is
  // out of reach while the floor is there.
  floor->SetActive(false);
  Frames(2);
  EXPECT_EQ(looseBody->bodyType(), BodyType::Dynamic);
  Seconds(0.5f);
  EXPECT_LT(loose.transform().position().y, -0.5f) << "it falls again";
}

TEST_F(ChestTest, ARewardPaysAHundredCoinsAndStoresThemAtEachShowingOnly) {
  GameMaster::totalCoins = 250;
  engine::GameObject& popup = engine::CreateObject("coinreward");
  popup.SetActive(false);
  // The component is added while the popup is off, so adding it is not yet a showing and pays
  // nothing.
  popup.AddComponent<game::RewardChest>();
  EXPECT_EQ(GameMaster::totalCoins, 250) << "nothing is paid before the popup shows";

  popup.SetActive(true);
  EXPECT_EQ(GameMaster::totalCoins, 350);
  // Read with no frame in between, so the payment and the store write both happen within the
  // switch-on itself.
  EXPECT_EQ(engine::GameStore().GetInt(game::keys::kTotalCoins), 350) << "stored at once";

  // Switching on what is already on is no new showing, so the total stays at 350.
  popup.SetActive(true);  // shown again while still shown
  Frames(2);
  EXPECT_EQ(GameMaster::totalCoins, 350);

  // Off and on again is a second showing and pays once more: 350 + 100 = 450.
  popup.SetActive(false);
  popup.SetActive(true);
  EXPECT_EQ(GameMaster::totalCoins, 450);
  EXPECT_EQ(engine::GameStore().GetInt(game::keys::kTotalCoins), 450);
}

}  // namespace
