// The hero's trigger contacts by tag, made by the real physics: the hero from his template (body collider and feet
// sensor) and trigger zones that appear over him or move off him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/bounce_pad.h"
#include "game/hazards/vent_script.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

constexpr Vec2 kMiddle{0, 0.7f};  // the middle of the hero standing at the origin
const std::string kHurt = "sounds/hurt.wav";
const std::string kSplash = "sounds/splash.wav";

class ContactsTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    Fresh();
  }
  // A new hero at the origin in an empty stage, for each row of a table.
  void Fresh() {
    rt.objects.DestroyAll();
    ResetShared();
    rt.time.timeScale = 1;
    hero = &Hero();
    Frames(1);
    sounds->Clear();
  }
  engine::GameObject* Feet() const { return hero->feet.Get(); }
  Vec2 Velocity() const { return body->velocity(); }

  WF_Controlls* hero = nullptr;
};

TEST_F(ContactsTest, HarmDependsOnTheTagAndOnCanGetHit) {
  enum class Motion { Kept, PushedUp, Stopped };
  struct Row {
    const char* tag;
    bool canGetHit;
    int health;  // afterwards, from 3
    bool feetOn;
    Motion motion;
  };
  const Row rows[] = {
      {"FallZone", true, 0, true, Motion::Stopped},  // dead: the body is static
      {"FallZone", false, 0, true, Motion::Stopped},  // still recovering from a hit: a pit ends the life all the same
      {"Enemy", true, 2, false, Motion::PushedUp},
      {"Enemy", false, 3, true, Motion::Kept},
      {"enemy", true, 3, true, Motion::Kept},        // tags compare exactly
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + (row.canGetHit ? " open" : " closed"));
    Fresh();
    WF_Controlls::canGetHit = row.canGetHit;
    body->SetVelocity({3, -2});
    Zone(row.tag, kMiddle);
    Frames(1);
    const bool harmed = row.health < 3;
    EXPECT_EQ(hero->health, row.health);
    EXPECT_EQ(Played(kHurt), harmed ? 1 : 0);
    EXPECT_EQ(WF_Controlls::canGetHit, row.canGetHit && !harmed);
    EXPECT_EQ(Feet()->activeSelf(), row.feetOn);
    switch (row.motion) {
      case Motion::Kept: EXPECT_EQ(Velocity(), Vec2(3, -2)); break;
      case Motion::PushedUp: EXPECT_EQ(Velocity(), Vec2(0, 4)); break;
      case Motion::Stopped: EXPECT_EQ(body->bodyType(), engine::BodyType::Static); break;
    }
  }
}

TEST_F(ContactsTest, AKillBoxAlwaysBouncesAndTheFlipEndsAfterAFifthOfASecond) {
  struct Row {
    bool swimming;
    bool canGetHit;
  };
  const Row rows[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.swimming ? "swimming" : "on land") + (row.canGetHit ? "" : ", hurt"));
    Fresh();
    ASSERT_GT(hero->jumpForce, 5) << "the template's jump speed";
    const float speed = row.swimming ? 5 : hero->jumpForce;
    hero->swimming = row.swimming;
    WF_Controlls::canGetHit = row.canGetHit;
    hero->anim->SetInt("Flip", 1);
    body->SetVelocity({4, -6});
    Zone("KillBox", {0, 0});
    Frames(1);
    EXPECT_EQ(Velocity(), Vec2(0, speed));
    Seconds(0.16f);
    EXPECT_EQ(hero->anim->GetInt("Flip"), 1);
    Seconds(0.06f);
    EXPECT_EQ(hero->anim->GetInt("Flip"), 0);
  }
}

TEST_F(ContactsTest, CoinSoundsRotateAndStandStillWhileSoundsAreOff) {
  ASSERT_EQ(hero->coinS.size(), 3u);
  struct Touch {
    int isSoundOn;
    const char* clip;  // nullptr: silence
  };
  const Touch touches[] = {
      {0, "sounds/coin1.wav"}, {0, "sounds/coin2.wav"}, {1, nullptr},
      {0, "sounds/coin3.wav"}, {0, "sounds/coin1.wav"}, {0, "sounds/coin2.wav"},
  };
  for (const Touch& t : touches) {
    GameMaster::isSoundOn = t.isSoundOn;
    sounds->Clear();
    engine::GameObject& coin = Zone("Coin", kMiddle);
    Frames(1);
    ASSERT_EQ(sounds->sounds().size(), t.clip ? 1u : 0u);
    if (t.clip) {
      EXPECT_EQ(sounds->sounds()[0].clip, t.clip);
    }
    engine::Destroy(&coin);
    Frames(1);
  }
}

TEST_F(ContactsTest, BodyAndFeetEnteringOneCoinTogetherPlayOneCoinSound) {
  ASSERT_NE(Feet(), nullptr);
  Zone("Coin", {0, 0.3f}, {2, 1});  // over the feet sensor and the lower body alike
  Frames(1);
  EXPECT_EQ(Played("sounds/coin1.wav"), 1);
  EXPECT_EQ(Played("sounds/coin2.wav"), 0) << "the second collider does not advance the rotation";
}

TEST_F(ContactsTest, TheFirstExitEndsTheStageAndASecondDoesNothing) {
  Zone("Exit", kMiddle);
  Frames(1);
  EXPECT_TRUE(HUDScript::stageEnd);
  EXPECT_TRUE(hero->dead);
  EXPECT_EQ(Played("sounds/stage_clear.wav"), 1);

  HUDScript::stageEnd = false;  // the HUD has taken it
  Zone("Exit", {0, 0.5f});
  Frames(1);
  EXPECT_FALSE(HUDScript::stageEnd);
  EXPECT_EQ(Played("sounds/stage_clear.wav"), 1);
}

TEST_F(ContactsTest, ASpawnMarkerRecordsWhereTheHeroStandsNotWhereTheMarkerIs) {
  hero->transform().SetPosition(Vec3{5, 2, 0});
  Frames(1);
  ASSERT_EQ(hero->spawnPoint, Vec3(0, 0, 0)) << "from creation";
  Zone("Spawn1", {5.8f, 3.5f});
  Frames(1);
  EXPECT_TRUE(engine::SamePosition(hero->spawnPoint, Vec3(5, 2, 0))) << hero->spawnPoint.x << ", " << hero->spawnPoint.y;

  // Back into the same marker two units higher (the respawn puts the hero there): the spawn point stays.
  hero->transform().SetPosition(Vec3{20, 2, 0});
  Frames(2);
  hero->transform().SetPosition(Vec3{5, 4, 0});
  Frames(2);
  EXPECT_TRUE(engine::SamePosition(hero->spawnPoint, Vec3(5, 2, 0))) << hero->spawnPoint.x << ", " << hero->spawnPoint.y;
  // Another marker records again.
  Zone("Spawn1", {20.8f, 3.5f});
  hero->transform().SetPosition(Vec3{20, 2, 0});
  Frames(2);
  EXPECT_TRUE(engine::SamePosition(hero->spawnPoint, Vec3(20, 2, 0))) << hero->spawnPoint.x << ", " << hero->spawnPoint.y;
}

TEST_F(ContactsTest, ABouncePadLaunchesTheHeroOnTheNextStepWithItsPower) {
  engine::GameObject& pad = Zone("Bounce", {0, 0});
  pad.AddComponent<game::BouncePad>().power = 9;
  body->SetVelocity({2, -5});
  Frames(1);  // the contact arms the launch
  Frames(1);  // the physics step launches
  EXPECT_EQ(Velocity(), Vec2(0, 9));
  EXPECT_EQ(Played("sounds/bounce.wav"), 1);
}

TEST_F(ContactsTest, AVentStreamPushesWithItsParentsPowerForOneStep) {
  engine::GameObject& vent = engine::CreateObject("Vent");
  vent.AddComponent<game::VentScript>().ventPower = {100, 500};
  engine::GameObject& stream = Zone("Vent", kMiddle);
  rt.objects.SetParent(stream, &vent);
  Frames(2);
  // One step's worth of force on a body of mass 1: force x 0.02 s.
  EXPECT_NEAR(Velocity().x, 2, 1e-4f);
  EXPECT_NEAR(Velocity().y, 10, 1e-4f);
  Frames(5);
  EXPECT_NEAR(Velocity().y, 10, 1e-4f) << "staying in the stream pushes no more";
}

TEST_F(ContactsTest, WaterSlowsTheDiveHoldsTheHeroWhileInsideAndThrowsHimOut) {
  body->SetVelocity({0, -8});
  engine::GameObject& water = Zone("Water", kMiddle);
  Frames(1);
  EXPECT_EQ(hero->spriteR->sortingOrder, -7);
  EXPECT_EQ(Played(kSplash), 1);
  Frames(1);
  EXPECT_TRUE(hero->swimming);
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.2f);
  EXPECT_FLOAT_EQ(body->mass(), 0.6f);
  EXPECT_EQ(Velocity(), Vec2(0, -8));
  Seconds(0.2f);
  EXPECT_EQ(Velocity(), Vec2(0, 0.1f)) << "the dive stops 0.2 s after entering";

  water.transform().SetPosition(Vec2{0, 40});
  Frames(1);
  EXPECT_FALSE(hero->swimming);
  EXPECT_EQ(hero->spriteR->sortingOrder, 0);
  EXPECT_FLOAT_EQ(body->gravityScale(), 1);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  EXPECT_EQ(Velocity(), Vec2(0, 15));
  EXPECT_EQ(Played(kSplash), 2);
}

TEST_F(ContactsTest, LeavingWaterByAnySideThrowsTheHeroStraightUp) {
  struct Row {
    const char* side;
    Vec2 waterGoesTo;  // the water moves away, the other way round
    Vec2 velocityBefore;
  };
  const Row rows[] = {
      {"top", {0, -40}, {0, 6}},
      {"bottom", {0, 40}, {0, -6}},
      {"left", {40, 0}, {-5, 0}},
      {"right", {-40, 0}, {5, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side);
    Fresh();
    engine::GameObject& water = Zone("Water", kMiddle);
    Frames(2);
    ASSERT_TRUE(hero->swimming);
    body->SetVelocity(row.velocityBefore);
    water.transform().SetPosition(row.waterGoesTo);
    Frames(1);
    EXPECT_EQ(Velocity(), Vec2(0, 15));
  }
}

TEST_F(ContactsTest, BodyAndFeetInOneWaterSplashOnceGoingInAndLeapOnceWhenTheLastLeaves) {
  engine::GameObject& water = Zone("Water", {0, 0}, {4, 4});
  Frames(2);
  ASSERT_TRUE(hero->swimming);
  EXPECT_EQ(Played(kSplash), 1) << "two colliders in, one splash";

  // The water sinks until only the feet sensor (from y -0.05) is in it; the body (from y 0) is out.
  water.transform().SetPosition(Vec2{0, -2.04f});
  Frames(3);
  EXPECT_TRUE(hero->swimming) << "still in with the feet";
  EXPECT_EQ(Played(kSplash), 1);
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.2f);

  water.transform().SetPosition(Vec2{0, -40});
  Frames(1);
  EXPECT_FALSE(hero->swimming);
  EXPECT_EQ(Velocity(), Vec2(0, 15));
  EXPECT_EQ(Played(kSplash), 2);
  Frames(5);
  EXPECT_EQ(Played(kSplash), 2) << "one leap out";
}

TEST_F(ContactsTest, AFallZoneReachedByBodyAndFeetTogetherTakesTheHeartsOnce) {
  GameMaster::maxHp = 5;
  hero->health = 5;
  Zone("FallZone", {0, 0}, {4, 4});
  Frames(1);
  EXPECT_EQ(hero->health, 0);
  EXPECT_EQ(Played(kHurt), 1);
}

}  // namespace
