// Coins, hearts, stone bags and stars from their templates, touched by the hero from his template.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/pickups/coin_collect.h"
#include "game/pickups/heart_script.h"
#include "game/pickups/sling_shot_pickup.h"
#include "game/pickups/star_touch.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;
using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

// An item spawned here overlaps his body, so the next frame's physics step reports the contact.
constexpr Vec2 kAtHero{0, 0.7f};  // the middle of the hero standing at the origin

class PickupsTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    // The base resets the shared statics, loads the project and adds the physics, sound and
    // animator systems, so it has to run before the hero is spawned from his template.
    ContactsStage::SetUp();
    hero = &Hero();
    Frames(1);
  }
  // A visitor that is not the hero: a body with one trigger collider.
  engine::GameObject& Visitor(const std::string& tag) { return Toucher(tag, kAtHero, {1, 1}); }

  // Set anew by SetUp for each test and not owned here: it points at the component on the spawned
  // hero.
  WF_Controlls* hero = nullptr;
};

TEST_F(PickupsTest, TwoHeroCollidersTouchingACoinInOneStepCountItOnce) {
  // A second collider tagged "Player" on the hero, over his body.
  auto& second = hero->gameObject().AddComponent<engine::BoxCollider>();
  second.SetTrigger(true);
  second.SetSize({0.6f, 1.2f});
  second.SetOffset({0, 0.7f});
  // Starting from 7 tells the outcomes apart: 8 if the coin counts once, 9 if each collider
  // counted it.
  GameMaster::totalCoins = 7;
  engine::GameObject& coin = Spawn("Coin", kAtHero);
  Frames(1);
  EXPECT_EQ(GameMaster::totalCoins, 8);
  EXPECT_TRUE(HUDScript::CoinCollect);
  EXPECT_EQ(HUDScript::coinsPickedUp, 1) << "the stage clear's tally counts it once too";
  EXPECT_FALSE(coin.GetComponent<engine::BoxCollider>()->enabled()) << "no second contact";
  EXPECT_EQ(Played("sounds/coin1.wav"), 1);
  // The hero's coin sounds rotate, so a second accepted contact would play coin2. None played
  // means that the second collider did not advance the rotation either.
  EXPECT_EQ(Played("sounds/coin2.wav"), 0) << "the hero plays one coin sound";
  EXPECT_TRUE(coin.GetComponent<engine::Animator>()->IsInState("picked"));
}

// Each of the coin's two guards on its own: a touch reported twice before the switch-off takes effect counts once,
// and the switched-off collider makes no further contact.
TEST_F(PickupsTest, ACoinCountsOnceEvenWhenItsTouchIsReportedTwice) {
  GameMaster::totalCoins = 7;
  // Far from the hero, so physics makes no contact of its own and the calls below are the only
  // touches.
  engine::GameObject& coin = Spawn("Coin", {20, 20});
  Frames(1);
  auto* collect = coin.GetComponent<game::CoinCollect>();
  ASSERT_NE(collect, nullptr);
  const std::string player = "Player";
  // The collision holds a pointer to the tag, so the string has to outlive it.
  const engine::Collision touch{nullptr, &hero->gameObject(), &player};
  collect->OnTriggerEnter(touch);
  collect->OnTriggerEnter(touch);
  EXPECT_EQ(GameMaster::totalCoins, 8) << "the count guard: the same touch reported again";
  EXPECT_FALSE(coin.GetComponent<engine::BoxCollider>()->enabled());
  const std::string other = "Enemy";
  collect->OnTriggerEnter({nullptr, &hero->gameObject(), &other});
  EXPECT_EQ(GameMaster::totalCoins, 8) << "only the hero picks coins";
}

TEST_F(PickupsTest, CoinsStopAtTheLargestCountTheStoreHolds) {
  // One more would overflow a signed int, so the count has to stay where it is instead of being
  // increased.
  GameMaster::totalCoins = std::numeric_limits<int>::max();
  Spawn("Coin", kAtHero);
  Frames(1);
  EXPECT_EQ(GameMaster::totalCoins, std::numeric_limits<int>::max());
}

TEST_F(PickupsTest, APickedCoinSwitchesItselfOffAfterOnePointFourSeconds) {
  engine::GameObject& coin = Spawn("Coin", kAtHero);
  Frames(1);
  // The contact comes in the single frame above. 1.36 s is 68 more steps of 0.02 s, just short of
  // 1.4 s, and the 3 steps below bring it to 1.42 s.
  Seconds(1.36f);
  EXPECT_TRUE(coin.activeSelf());
  Seconds(0.06f);
  EXPECT_FALSE(coin.activeSelf());
}

TEST_F(PickupsTest, OnlyThePlayerTagCollects) {
  struct Row {
    const char* tag;
    int coins;
  };
  // The tag has to match exactly, including its case: "player" collects nothing.
  const Row rows[] = {{"Player", 1}, {"player", 0}, {"PlayHit", 0}, {"projectile", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // Both values are static and would carry over from the row before.
    GameMaster::totalCoins = 0;
    HUDScript::CoinCollect = false;
    engine::GameObject& visitor = Visitor(row.tag);
    engine::GameObject& coin = Spawn("Coin", {30, 30});
    coin.transform().SetPosition(visitor.transform().position());
    // No frame has run since the coin was put on the visitor, so he is gone before a physics step
    // could see him touching it.
    hero->transform().SetPosition(Vec2{-20, 0});  // the hero stays out of it
    Frames(2);
    EXPECT_EQ(GameMaster::totalCoins, row.coins);
    EXPECT_EQ(HUDScript::CoinCollect, row.coins == 1);
    engine::Destroy(&visitor);
    engine::Destroy(&coin);
    Frames(1);
  }
}

TEST_F(PickupsTest, AHeartHealsUpToTheMostAndIsUsedUpEitherWay) {
  struct Row {
    int maxHp;
    int health;
    int after;
  };
  // A heart gives one point and no more: 1 of 4 becomes 2, while 3 of 3 stays 3 although the heart
  // is spent.
  const Row rows[] = {{3, 2, 3}, {3, 3, 3}, {6, 5, 6}, {6, 6, 6}, {4, 1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE("maxHp " + std::to_string(row.maxHp) + ", health " + std::to_string(row.health));
    GameMaster::maxHp = row.maxHp;
    hero->health = row.health;
    sounds->Clear();
    engine::GameObject& heart = Spawn("HeartPickup", kAtHero);
    Frames(1);
    EXPECT_EQ(hero->health, row.after);
    EXPECT_FALSE(heart.GetComponent<game::HeartScript>()->canPickup);
    EXPECT_EQ(Played("sounds/heart.wav"), 1);
    EXPECT_TRUE(heart.GetComponent<engine::Animator>()->IsInState("taken"));

    // Walking out and back in takes nothing more.
    hero->health = row.health - 1;
    // A step spent apart ends the overlap, so coming back is a new contact. The lowered health
    // leaves room for a second heal to show: in the row with 3 of 3 it would go from 2 back to 3.
    heart.transform().SetPosition(Vec2{40, 0});
    Frames(1);
    heart.transform().SetPosition(kAtHero);
    Frames(1);
    EXPECT_EQ(hero->health, row.health - 1);
    EXPECT_EQ(Played("sounds/heart.wav"), 1);
    engine::Destroy(&heart);
    Frames(1);
  }
}

TEST_F(PickupsTest, PickupSoundsFollowTheSoundSwitch) {
  struct Row {
    const char* prefab;
    const char* clip;
  };
  // Coins are not listed because the hero plays their sound himself, from his own rotation.
  const Row rows[] = {{"HeartPickup", "sounds/heart.wav"},
                      {"SlingPickup", "sounds/stone_pickup.wav"},
                      {"Star", "sounds/star.wav"}};
  for (const Row& row : rows) {
    // Zero means sounds are on. The 2 checks that every other value is silent, not just 1.
    for (int isSoundOn : {0, 1, 2}) {
      SCOPED_TRACE(std::string(row.prefab) + " with isSoundOn " + std::to_string(isSoundOn));
      GameMaster::isSoundOn = isSoundOn;
      sounds->Clear();
      engine::GameObject& item = Spawn(row.prefab, kAtHero);
      Frames(1);
      EXPECT_EQ(Played(row.clip), isSoundOn == 0 ? 1 : 0);
      engine::Destroy(&item);
      Frames(1);
    }
  }
}

TEST_F(PickupsTest, AStoneBagOverTheMostIsCutOnTheHerosNextFrame) {
  struct Row {
    int carried;
    int maxAmmo;
    int amount;
    int after;
  };
  // 8 + 5 makes 13 and is cut to 10, while 2 + 5 stays at 7. In the last row the sum does not fit
  // an int; if it wrapped to a negative number, the upper limit would not catch it.
  const Row rows[] = {{8, 10, 5, 10}, {2, 10, 5, 7}, {10, 10, 5, 10}, {0, 20, 20, 20},
                      {std::numeric_limits<int>::max(), 20, 5, 20}};  // a stored "totAm" no save writes
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.carried) + " + " + std::to_string(row.amount) + " of " +
                 std::to_string(row.maxAmmo));
    GameMaster::maxAmmo = row.maxAmmo;
    HUDScript::SlingCollect = false;
    // Spawned out of reach so that the amount and the carried count are both set before the
    // contact.
    engine::GameObject& bag = Spawn("SlingPickup", {40, 0});
    bag.GetComponent<game::SlingShotPickup>()->amount = row.amount;
    Frames(1);
    WF_Controlls::ammoCount = row.carried;  // after the hero's frame, which would cut it first
    bag.transform().SetPosition(Vec2{0, 0.2f});
    // The contact comes with the physics step; the hero's frame update after it applies the limit.
    rt.Frame(kStep);
    EXPECT_EQ(WF_Controlls::ammoCount, row.after);
    EXPECT_TRUE(HUDScript::SlingCollect);
    EXPECT_FALSE(bag.GetComponent<game::SlingShotPickup>()->canPickup);
    engine::Destroy(&bag);
    Frames(1);
  }
}

TEST_F(PickupsTest, AStarTakenOnceHidesAndCountsOnce) {
  // The stage fixture creates no HUD, so the test adds one to hold the star count.
  engine::GameObject& hudObject = engine::CreateObject("HUDandMenus");
  HUDScript& hud = hudObject.AddComponent<HUDScript>();
  engine::GameObject& star = Spawn("Star", kAtHero);
  // The touch does not count by itself: it activates this second object, and that activation
  // raises starGet.
  engine::GameObject* counted = star.GetComponent<game::StarTouch>()->starPickup.Get();
  ASSERT_NE(counted, nullptr);
  EXPECT_FALSE(counted->activeSelf());
  Frames(1);
  EXPECT_EQ(hud.starGet, 1);
  EXPECT_FALSE(star.GetComponent<engine::SpriteRenderer>()->visible());
  EXPECT_TRUE(counted->activeSelf());

  // Leaving for a step and returning makes a new contact, which must not activate the counted
  // object's tally again.
  star.transform().SetPosition(Vec2{40, 0});
  Frames(1);
  star.transform().SetPosition(kAtHero);
  Frames(1);
  EXPECT_EQ(hud.starGet, 1) << "a star is taken once";
}

// The counted object has no guard of its own, so taking a star only once depends on the star's
// touch script.
TEST_F(PickupsTest, AStarPickupObjectActivatedTwiceCountsTwice) {
  engine::GameObject& hudObject = engine::CreateObject("HUDandMenus");
  HUDScript& hud = hudObject.AddComponent<HUDScript>();
  // Out of the hero's reach, so only the SetActive calls below change the count.
  engine::GameObject& star = Spawn("Star", {40, 0});
  engine::GameObject& counted = *star.GetComponent<game::StarTouch>()->starPickup.Get();
  counted.SetActive(true);
  Frames(1);
  counted.SetActive(false);
  Frames(1);
  counted.SetActive(true);
  // No frame runs after the second activation, so the count is raised within SetActive itself.
  EXPECT_EQ(hud.starGet, 2);
}

}  // namespace
