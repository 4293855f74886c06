// The hero's punch and slingshot from his template: the punch's timeline, the pace and the cost of shots, and a
// stone's flight both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/player/ss_stone_script.h"
#include "tests/game/enemies/enemy_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::ssStoneScript;
using game::WF_Controlls;

class AttacksTest : public game::testing::EnemyStage {
 protected:
  // ammoCount is static and is set anew for each test. The sounds are cleared last, so counts
  // start from zero after the set-up.
  void SetUp() override {
    EnemyStage::SetUp();
    hero = &Hero({0, 0});
    Frames(1);
    WF_Controlls::ammoCount = 10;
    sounds->Clear();
  }
  // The stones are a fixed pool that is switched on and off. A stone counts until it is switched
  // off, so one that is still bursting is included. Every reference in the pool has to be live, as
  // it is used without a null check.
  int StonesInFlight() const {
    int n = 0;
    for (const engine::ObjectRef& s : hero->ssStones) n += s.Get()->activeSelf() ? 1 : 0;
    return n;
  }
  WF_Controlls* hero = nullptr;
};

TEST_F(AttacksTest, ThePunchHitsFromATenthToAFifthOfASecondAndIsReadyAgainAfterSixTenths) {
  body->SetVelocity({0, -3});
  hero->PunchButton();
  // The velocity is set inside the call, before any frame runs: the fall of -3 is replaced by 0,
  // not added to.
  EXPECT_EQ(body->velocity(), Vec2(5, 0)) << "a dash that also stops the fall";
  EXPECT_EQ(Played("sounds/punch.wav"), 1);
  engine::GameObject& punch = *hero->punchy.Get();
  std::vector<float> live;
  float readyAt = -1;
  for (int f = 1; f <= 40; ++f) {
    Frames(1);
    const float t = f * kStep;
    if (punch.activeSelf()) live.push_back(t);
    if (readyAt < 0 && hero->canPunch) readyAt = t;
    // Frame 15 is 0.3 s, halfway through the 0.6 s wait. An accepted press would play the sound a
    // second time.
    if (f == 15) hero->PunchButton();  // too soon: ignored
  }
  ASSERT_FALSE(live.empty());
  EXPECT_NEAR(live.front(), 0.1f, kStep + 1e-4f);
  EXPECT_NEAR(live.back(), 0.2f, kStep + 1e-4f);
  EXPECT_NEAR(readyAt, 0.6f, kStep + 1e-4f);
  EXPECT_EQ(Played("sounds/punch.wav"), 1) << "the early press did nothing";
  EXPECT_TRUE(hero->anim->GetBool("cpunch"));
}

TEST_F(AttacksTest, ThePunchFacesTheHerosWay) {
  hero->MoveHori(-1);
  Frames(1);
  // Letting go of the direction must not turn the hero back, as the punch takes its side from
  // facingRight.
  hero->MoveHori(0);
  ASSERT_FALSE(hero->facingRight);
  hero->transform().SetPosition(Vec3{3, 1, 0});
  hero->PunchButton();
  EXPECT_EQ(body->velocity(), Vec2(-5, 0));
  // 0.12 s lies inside the span from 0.1 to 0.2 s in which the punch object is active.
  Seconds(0.12f);
  engine::GameObject& punch = *hero->punchy.Get();
  ASSERT_TRUE(punch.activeSelf());
  EXPECT_LT(punch.transform().localScale().x, 0);
  EXPECT_NEAR(punch.transform().position().y, 1, 1e-4f);
}

TEST_F(AttacksTest, ShotsComeAtMostEverySixTenthsAndStopWhenTheStonesRunOut) {
  struct Row {
    int ammo;
    int pressEvery;  // frames between presses
    int shots;       // in 2 s
  };
  // With 0.02 s frames, 0.6 s is 30 frames. Pressing every frame or every 5 fires at frames 0, 30,
  // 60 and 90, so 4 shots. Pressing every 35 fires at 0, 35 and 70, so 3.
  const Row rows[] = {{10, 1, 4}, {10, 5, 4}, {10, 35, 3}, {2, 1, 2}, {0, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE("ammo " + std::to_string(row.ammo) + ", a press every " + std::to_string(row.pressEvery));
    rt.objects.DestroyAll();
    ResetShared();
    // DestroyAll has removed the hero from SetUp, so the pointer has to be replaced before it is
    // used again.
    hero = &Hero({0, 0});
    Ground(-30, 30, -1);  // far below the stones' line
    Frames(1);
    WF_Controlls::ammoCount = row.ammo;
    sounds->Clear();
    std::vector<float> shotTimes;
    int before = 0;
    for (int f = 0; f < 100; ++f) {
      if (f % row.pressEvery == 0) hero->SlingShot();
      // A shot is recognised by the stone it costs. The count is read straight after the press and
      // before the frame, so the time noted is that of the press.
      const int now = row.ammo - WF_Controlls::ammoCount;
      if (now > before) shotTimes.push_back(f * kStep);
      before = now;
      Frames(1);
    }
    EXPECT_EQ(static_cast<int>(shotTimes.size()), row.shots);
    for (size_t k = 1; k < shotTimes.size(); ++k) EXPECT_GE(shotTimes[k] - shotTimes[k - 1], 0.6f - 1e-4f);
    EXPECT_EQ(WF_Controlls::ammoCount, row.ammo - row.shots);
    EXPECT_GE(WF_Controlls::ammoCount, 0);
    EXPECT_EQ(Played("sounds/shoot.wav"), row.shots);
  }
}

TEST_F(AttacksTest, AStoneFliesTheWayTheHeroFacesAlongXOnly) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "facing right" : "facing left");
    if (hero->facingRight != right) {
      hero->MoveHori(right ? 1 : -1);
      Frames(1);
      hero->MoveHori(0);
      Frames(1);
    }
    hero->transform().SetPosition(Vec3{0, 2, 0});
    hero->SlingShot();
    ASSERT_EQ(StonesInFlight(), 1);
    engine::GameObject* stone = nullptr;
    for (const engine::ObjectRef& s : hero->ssStones)
      if (s.Get()->activeSelf()) stone = s.Get();
    const Vec3 start = stone->transform().position();
    EXPECT_NEAR(start.x, 0, 1e-4f) << "fired from the hero";
    EXPECT_NEAR(start.y, 2, 1e-4f);
    const float sign = right ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(stone->transform().localScale().x, sign * ssStoneScript::kScaleX) << "mirrored facing left";
    hero->transform().SetPosition(Vec3{0, -5, 0});  // out of the way
    Frames(4);
    const Vec3 later = stone->transform().position();
    // A stone moves 0.55 per step, so four steps give 2.2 to the right or -2.2 to the left.
    EXPECT_NEAR(later.x - start.x, sign * 4 * 0.55f, 1e-3f);
    EXPECT_EQ(later.y, start.y);
    // Switching the stone off by hand puts it back in the pool, so the second pass again finds
    // exactly one in flight. The 0.7 s outlasts the 0.6 s between shots.
    stone->SetActive(false);
    Seconds(0.7f);
  }
}

TEST_F(AttacksTest, AStoneBurstsOnGroundAndIsBackInThePoolNineTenthsLater) {
  Ground(4, 6, 3, 3);  // a wall ahead
  hero->SlingShot();
  ASSERT_EQ(StonesInFlight(), 1);
  Seconds(0.3f);
  EXPECT_EQ(Played("sounds/shoot.wav"), 1);
  // Stays at -1 if the stone never returns. Counting starts 0.3 s after the shot: a hit at about
  // 0.14 s plus a 0.9 s burst ends at 1.04 s, which is 0.74 s on this clock.
  float back = -1;
  for (int f = 0; f < 80 && back < 0; ++f) {
    Frames(1);
    if (StonesInFlight() == 0) back = f * kStep;
  }
  // It reaches the wall within about 7 steps and then bursts for 0.9 s.
  EXPECT_NEAR(back, 0.9f - 0.3f + 7 * kStep, 3 * kStep);
}

TEST_F(AttacksTest, NoAttackWhileSwimmingOrWhileTheCameraLooksElsewhere) {
  for (int k = 0; k < 2; ++k) {
    // Exactly one of the two conditions holds in each pass, so each has to block the attacks by
    // itself.
    hero->swimming = k == 0;
    game::CameraFollow::switchedFocus = k == 1;
    hero->PunchButton();
    hero->SlingShot();
    // An accepted punch would still be waiting after 0.2 s, leaving canPunch false.
    Seconds(0.2f);
    EXPECT_TRUE(hero->canPunch);
    EXPECT_EQ(StonesInFlight(), 0);
    EXPECT_EQ(WF_Controlls::ammoCount, 10);
  }
}

// The 20 stones carried rule out empty ammo as the reason. A refused shot costs nothing and starts
// no wait, so canShoot stays true.
TEST_F(AttacksTest, WithEveryStoneInFlightTheSlingshotReturnsAtOnce) {
  WF_Controlls::ammoCount = 20;
  for (const engine::ObjectRef& s : hero->ssStones) s.Get()->SetActive(true);
  hero->SlingShot();
  EXPECT_EQ(WF_Controlls::ammoCount, 20);
  EXPECT_TRUE(hero->canShoot);
}

}  // namespace
