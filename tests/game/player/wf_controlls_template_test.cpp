// The hero's template (content/prefabs/Wendlefox.json) on a floor of tiles, under the stage gravity: how high he
// jumps against the 1-unit tiles, how fast he runs, what counts as his ground and his wall, and that every part
// the component needs is wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/camera/camera_follow.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "tests/game/ground_box.h"

namespace {

using engine::Vec2;
using game::WF_Controlls;

constexpr float kStep = 0.02f;

class HeroTemplateTest : public ::testing::Test {
 protected:
  HeroTemplateTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  void SetUp() override {
    WF_Controlls::ResetStatics();
    game::CameraFollow::ResetStatics();
    game::GameMaster::ResetStatics();
    game::GameMaster::currentHp = 3;
    game::GameMaster::maxAmmo = 5;
    game::GameMaster::isSoundOn = 1;
    game::RegisterAll();
    rt.LoadProject();
    rt.AddSystem(std::make_unique<engine::PhysicsWorld>()).SetGravity(WF_Controlls::kStageGravity);
    input = &engine::GameInput();
    Tiles({-30, -1}, {30, 0});
  }
  void TearDown() override {
    WF_Controlls::ResetStatics();
    game::GameMaster::ResetStatics();
  }

  // Solid ground filling the rectangle from corner `lo` to corner `hi`, in whole tiles.
  void Tiles(Vec2 lo, Vec2 hi) { game_test::GroundBox(rt, lo, hi); }
  WF_Controlls& Hero(float x = 0) {
    WF_Controlls& hero = *engine::Instantiate(rt.loader.Prefab("Wendlefox"), engine::Vec3{x, 0, 0})
                              .GetComponent<WF_Controlls>();
    Steps(10);
    return hero;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  static float Feet(const WF_Controlls& hero) { return hero.transform().position().y; }
  // Steps until the hero stands again; returns the highest his feet rose above `from`.
  float Apex(const WF_Controlls& hero, float from) {
    float top = Feet(hero);
    for (int i = 0; i < 300; ++i) {
      Steps(1);
      top = std::max(top, Feet(hero));
      if (hero.grounded && hero.rb2d->velocity().y <= 0) break;
    }
    return top - from;
  }

  engine::Runtime rt;
  engine::Input* input = nullptr;
};

TEST_F(HeroTemplateTest, EveryPartIsWired) {
  WF_Controlls& hero = Hero();
  EXPECT_EQ(hero.gameObject().tag(), "Player");
  EXPECT_EQ(hero.gameObject().layer(), rt.layers.NameToLayer("Player"));
  ASSERT_NE(hero.rb2d, nullptr);
  EXPECT_EQ(hero.rb2d->bodyType(), engine::BodyType::Dynamic);
  EXPECT_TRUE(hero.rb2d->fixedAngle());
  EXPECT_EQ(hero.rb2d->gravityScale(), 1) << "water and respawn put the gravity scale back to 1";
  EXPECT_EQ(hero.rb2d->mass(), 1) << "water and respawn put the mass back to 1";
  EXPECT_NE(hero.polyCol, nullptr);
  EXPECT_NE(hero.anim, nullptr);
  EXPECT_NE(hero.spriteR, nullptr);
  EXPECT_TRUE(hero.groundCheck && hero.rayOrig1 && hero.feet);
  EXPECT_TRUE(hero.whatIsGround.Contains(rt.layers.NameToLayer("Ground")));
  for (const auto* sound : {&hero.jumpS, &hero.landS, &hero.bounceS, &hero.dieS, &hero.waterS, &hero.exitS,
                            &hero.punchS, &hero.sshotS})
    EXPECT_TRUE(*sound);
  EXPECT_EQ(hero.coinS.size(), 3u);
  EXPECT_TRUE(hero.grounded) << "stands on the floor";
  EXPECT_NEAR(Feet(hero), 0, 0.03f) << "the feet are the object's position";
}

TEST_F(HeroTemplateTest, JumpHeightsFitTheTiles) {
  // Held jump: 3 to 4 tiles, so a ledge 3 tiles up is in reach and 4 is not. The air jump started at the top
  // doubles it. A tap of the jump keys (released after 0.1 s) is the same full jump, not a hop.
  WF_Controlls& hero = Hero();
  hero.JumpButton(true);
  const float held = Apex(hero, Feet(hero));
  hero.JumpButton(false);
  EXPECT_GT(held, 3.1f);
  EXPECT_LT(held, 4.0f);

  Steps(10);
  const float start = Feet(hero);
  hero.JumpButton(true);
  Steps(2);
  hero.JumpButton(false);
  while (hero.rb2d->velocity().y > 0) Steps(1);
  hero.JumpButton(true);  // the air jump at the top
  const float twice = Apex(hero, start);
  hero.JumpButton(false);
  EXPECT_GT(twice, 6.2f);
  EXPECT_LT(twice, 8.0f);

  Steps(10);
  const float ground = Feet(hero);
  input->Press("Jump");
  Steps(5);
  input->Release("Jump");
  const float tap = Apex(hero, ground);
  EXPECT_NEAR(tap, held, 0.1f);
}

TEST_F(HeroTemplateTest, RunsTenAndAHalfTilesASecondAtFullRamp) {
  WF_Controlls& hero = Hero();
  hero.MoveHori(1);
  Steps(30);
  const float x = hero.transform().position().x;
  Steps(50);  // one second
  EXPECT_NEAR(hero.transform().position().x - x, 10.5f, 0.01f);
  EXPECT_TRUE(hero.grounded);
}

TEST_F(HeroTemplateTest, OneTileStepBlocksTheRunUntilHeJumps) {
  Tiles({2, 0}, {30, 1});  // a step one tile high
  WF_Controlls& hero = Hero();
  hero.MoveHori(1);
  Steps(60);
  const float right = hero.transform().position().x + 0.36f;
  EXPECT_LT(right, 2.0f) << "stops before the step";
  EXPECT_GT(right, 1.6f) << "close to it";
  EXPECT_EQ(hero.moveForce, 0);
  hero.JumpButton(true);
  Steps(40);
  hero.JumpButton(false);
  Steps(30);
  EXPECT_TRUE(hero.grounded);
  EXPECT_GT(hero.transform().position().x, 2.5f) << "up on the step";
  EXPECT_NEAR(Feet(hero), 1, 0.03f);
}

}  // namespace
