// Moving platforms (the trip, carrying the hero, never crushing him) and rotors (turning, their sound switch).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "game/hazards/move_plattform.h"
#include "game/hazards/rotate_script.h"
#include "tests/game/player/contacts_stage.h"

namespace {

using engine::Vec2;
using game::MovePlattform;

// A platform from its template at the origin, its target 6 units to the right, travelling at 3 units per second:
// 0.8 s wait, 2 s out, 0.8 s pause, 2 s back. Gravity is on, so the hero stands and lands.
class PlatformTest : public game::testing::ContactsStage {
 protected:
  void SetUp() override {
    ContactsStage::SetUp();
    physics->SetGravity({0, -9.81f});
    ground = &engine::CreateObject("Ground");
    ground->SetTag("Ground");
    ground->SetLayer(rt.layers.NameToLayer("Ground"));
    ground->transform().SetPosition(Vec2{0, -6});
    ground->AddComponent<engine::BoxCollider>().SetSize({60, 1});
  }
  MovePlattform& Platform(Vec2 at, Vec2 target) {
    engine::GameObject& marker = Spawn("Waypoint", target);
    platformObject = &Spawn("MovingPlatform", at);
    auto* p = platformObject->GetComponent<MovePlattform>();
    p->checkpoints = &marker;
    return *p;
  }
  float PlatformX() const { return platformObject->transform().position().x; }
  bool Carried(const game::WF_Controlls& hero) const {
    return hero.transform().parent() == &platformObject->transform();
  }
  // Drops the hero just above the platform's top and runs until he has landed on it.
  game::WF_Controlls& LandHero(float x) {
    game::WF_Controlls& hero = Hero({x, 0.45f});
    Frames(10);
    return hero;
  }

  engine::GameObject* ground = nullptr;
  engine::GameObject* platformObject = nullptr;
};

TEST_F(PlatformTest, ALandingStartsOneTripThatCarriesTheHeroOutAndBack) {
  MovePlattform& p = Platform({0, 0}, {6, 0});
  Seconds(1);
  EXPECT_EQ(PlatformX(), 0) << "nothing happens before a landing";
  game::WF_Controlls& hero = LandHero(0);  // lands at about 0.1 s
  EXPECT_TRUE(Carried(hero));
  Seconds(0.5f);
  EXPECT_EQ(PlatformX(), 0) << "the start waits 0.8 s";
  Seconds(1.2f);  // 1.8 s: a second of travel
  EXPECT_NEAR(PlatformX(), 3, 0.35f);
  EXPECT_NEAR(hero.transform().position().x, PlatformX(), 0.05f) << "the hero rides along";
  Seconds(1.4f);  // 3.2 s: arrived and pausing
  EXPECT_NEAR(PlatformX(), 6, 1e-5f);
  EXPECT_FALSE(p.isMoving0 || p.isMoving1);
  Seconds(1.3f);  // 4.5 s: on the way back
  EXPECT_LT(PlatformX(), 6);
  EXPECT_TRUE(p.isMoving1);
  Seconds(1.5f);  // 6.0 s: home
  EXPECT_FLOAT_EQ(PlatformX(), 0);
  EXPECT_FALSE(p.startMoving || p.isMoving0 || p.isMoving1);
  // Still standing on it: that is no new landing.
  Seconds(3);
  EXPECT_FLOAT_EQ(PlatformX(), 0);
  EXPECT_TRUE(Carried(hero)) << "carried at rest, too";
}

TEST_F(PlatformTest, LandingsOnTheWayBackOrDuringThePauseNeverLeaveItStrandedOrRestartIt) {
  struct Row {
    const char* when;
    float landAt;  // seconds after the first landing
  };
  const Row rows[] = {{"during the pause at the target", 3.0f}, {"on the way back", 4.4f}};
  float y = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.when);
    y += 20;
    MovePlattform& p = Platform({0, y}, {6, y});
    game::WF_Controlls& hero = Hero({0, y + 0.45f});
    Frames(10);
    Seconds(0.4f);
    hero.transform().SetPosition(Vec2{-20, y + 5});  // leaves it travelling
    Seconds(row.landAt - 0.6f);
    hero.rb2d->SetVelocity({0, 0});
    hero.transform().SetPosition(Vec2{PlatformX(), y + 0.45f});
    Frames(10);
    EXPECT_TRUE(Carried(hero));
    Seconds(4);
    EXPECT_FLOAT_EQ(PlatformX(), 0) << "it always comes home";
    EXPECT_FALSE(p.startMoving || p.isMoving0 || p.isMoving1);
    Seconds(3);
    EXPECT_FLOAT_EQ(PlatformX(), 0) << "and that landing started nothing";
    engine::Destroy(&hero.gameObject());
    Frames(1);
  }
}

TEST_F(PlatformTest, AHeroWhoStepsOntoANeighbouringPlatformRidesThatOne) {
  // Two platforms side by side, their carry zones a hair apart: for a few steps he is in both.
  Platform({0, 0}, {-6, 0});
  engine::GameObject& firstObject = *platformObject;
  Platform({3, 0}, {9, 0});
  game::WF_Controlls& hero = Hero({0, 0.45f});
  Frames(10);
  ASSERT_EQ(hero.transform().parent(), &firstObject.transform());
  while (hero.transform().position().x < 3) {  // he walks across, before the first one sets off
    hero.transform().SetPosition(Vec2{hero.transform().position().x + 0.1f, hero.transform().position().y});
    Frames(1);
    ASSERT_NE(hero.transform().parent(), nullptr) << "one of them carries him at every step, at x "
                                                  << hero.transform().position().x;
  }
  Frames(5);
  EXPECT_TRUE(Carried(hero)) << "the first platform lets go of him without taking him off the second";
  Seconds(2);
  EXPECT_GT(PlatformX(), 4) << "the second one set off";
  EXPECT_NEAR(hero.transform().position().x, PlatformX(), 0.1f) << "with him on it";
}

TEST_F(PlatformTest, LeavingTheCarryZoneLetsGoOfTheHeroAtOnce) {
  Platform({0, 0}, {6, 0});
  game::WF_Controlls& hero = LandHero(0.5f);
  ASSERT_TRUE(Carried(hero));
  hero.rb2d->SetVelocity({0, 12});  // a jump
  Frames(6);
  EXPECT_EQ(hero.transform().parent(), nullptr);
  EXPECT_GT(hero.transform().position().y, 1);
}

TEST_F(PlatformTest, APlatformComingDownOnTheHeroHoldsStillInsteadOfCrushingHim) {
  // The platform sinks from 2.2 units above the ground to the ground itself; the hero stands beneath its end.
  Platform({0, -3.2f}, {0, -5.25f});
  engine::GameObject& lander = Toucher("Player", {0, -2.7f});  // something landing sets it off
  lander.GetComponent<engine::BoxCollider>()->SetTrigger(false);
  game::WF_Controlls& hero = Hero({1, -5.5f});
  Seconds(0.3f);
  engine::Destroy(&lander);
  Seconds(3);
  const float feet = hero.transform().position().y;
  EXPECT_NEAR(feet, -5.5f, 0.05f) << "the hero still stands on the ground";
  EXPECT_NEAR(hero.transform().position().x, 1, 0.05f) << "not shoved aside either";
  EXPECT_NEAR(platformObject->transform().position().y - 0.25f, feet + 1.38f, 0.1f) << "it stopped on his head";
  hero.transform().SetPosition(Vec2{10, -5.5f});  // he walks away
  Seconds(0.7f);
  EXPECT_NEAR(platformObject->transform().position().y, -5.25f, 1e-4f) << "and it goes on";
}

TEST_F(PlatformTest, ALiftNeverPushesItsRiderIntoACeiling) {
  // A ceiling whose underside is 4 units above the lift's top; the lift would rise 6.
  engine::GameObject& ceiling = engine::CreateObject("Ceiling");
  ceiling.SetTag("Ground");
  ceiling.SetLayer(rt.layers.NameToLayer("Ground"));
  ceiling.transform().SetPosition(Vec2{0, 4.75f});
  ceiling.AddComponent<engine::BoxCollider>().SetSize({10, 1});
  MovePlattform& lift = Platform({0, 0}, {0, 6});
  game::WF_Controlls& hero = LandHero(0);
  ASSERT_TRUE(Carried(hero));
  Seconds(4);
  EXPECT_TRUE(lift.isMoving0) << "it waits under the ceiling";
  const float head = hero.transform().position().y + 1.38f;
  EXPECT_LT(head, 4.25f) << "his head stays out of the ceiling";
  EXPECT_GT(head, 3.9f) << "it rose as far as there was room";
  EXPECT_NEAR(hero.transform().position().y, platformObject->transform().position().y + 0.25f, 0.05f)
      << "he still stands on it";
  hero.transform().SetPosition(Vec2{20, 0});  // he jumps off
  Seconds(3);
  EXPECT_FALSE(lift.isMoving0) << "without him it reaches its target";
}

TEST_F(PlatformTest, RotorsTurnBySpeedAndDirection) {
  struct Row {
    float speed;
    bool left;
    float angleAfterOneSecond;
  };
  const Row rows[] = {{90, true, 90}, {90, false, -90}, {0, true, 0}, {-45, true, -45}, {-45, false, 45}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.speed << (row.left ? " left" : " right"));
    engine::GameObject& rotor = Spawn("Rotor", {0, 0});
    auto* turn = rotor.GetComponent<game::RotateScript>();
    turn->speed = row.speed;
    turn->left = row.left;
    Seconds(1);
    EXPECT_NEAR(rotor.transform().rotation(), row.angleAfterOneSecond, 0.01f);
    engine::Destroy(&rotor);
  }
}

TEST_F(PlatformTest, ARotorThatAppearsWhileSoundsAreOffNeverHumsNotEvenForItsFirstFrame) {
  for (const bool soundsOn : {false, true}) {
    SCOPED_TRACE(soundsOn ? "sounds on" : "sounds off");
    sounds->Clear();
    game::GameMaster::isSoundOn = soundsOn ? 0 : 1;
    engine::GameObject& a = Spawn("Rotor", {0, 0});
    engine::GameObject& b = Spawn("SpikedRotor", {5, 0});
    EXPECT_EQ(sounds->CountOf("sounds/rotor.wav"), soundsOn ? 2 : 0) << "the rule holds as they appear";
    Frames(1);
    EXPECT_EQ(sounds->CountOf("sounds/rotor.wav"), soundsOn ? 2 : 0) << "each loop started once";
    EXPECT_EQ(sounds->PlayingCount(), soundsOn ? 2 : 0);
    engine::Destroy(&a);
    engine::Destroy(&b);
    Frames(1);
  }
}

TEST_F(PlatformTest, SwitchingSoundsOffSilencesEveryRotorWithinAFrame) {
  engine::GameObject& a = Spawn("Rotor", {0, 0});
  engine::GameObject& b = Spawn("SpikedRotor", {5, 0});
  Frames(1);
  EXPECT_EQ(sounds->PlayingCount(), 2);
  game::GameMaster::isSoundOn = 1;
  Frames(1);
  EXPECT_EQ(sounds->PlayingCount(), 0);
  EXPECT_FALSE(a.GetComponent<engine::AudioSource>()->enabled());
  game::GameMaster::isSoundOn = 0;
  Frames(1);
  EXPECT_TRUE(b.GetComponent<engine::AudioSource>()->enabled());
  EXPECT_EQ(sounds->PlayingCount(), 2) << "switched on again, the loops play again";
}

}  // namespace
