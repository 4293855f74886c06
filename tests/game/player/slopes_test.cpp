// The hero and the walkers on the Workshop's hill: a 1:2 rise, a 1:1 rise, a flat top, a 1:1 fall and a 1:2 fall,
// with a ditch at each foot. The hero runs up and down it at his flat-ground speed with his feet on the ground,
// stands on it without sliding and jumps from it and lands on it; a walker walks it and turns at its ends; stones
// and fireballs burst on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/walking_enemy.h"
#include "game/hazards/fire_ball.h"
#include "game/player/ss_stone_script.h"
#include "tests/game/player/workshop_terrain.h"

namespace {

using engine::Vec2;

// The hill's ground line (the map's rows 9 to 12 over the floor at y = 3): x from 5 to 20.
float HillSurface(float x) {
  if (x < 5 || x > 20) return 3;
  if (x < 9) return 3 + (x - 5) / 2;
  if (x < 11) return 5 + (x - 9);
  if (x < 14) return 7;
  if (x < 16) return 7 - (x - 14);
  return 5 - (x - 16) / 2;
}
// Where a flat bottom from x - 0.28 to x + 0.28 (the hero's) rests on it: on its highest point under the bottom.
float RestingHeight(float x, float half = 0.28f) {
  float top = 0;
  for (float at : {x - half, x + half, 9.0f, 11.0f, 14.0f, 16.0f})
    if (at >= x - half && at <= x + half) top = std::max(top, HillSurface(at));
  return top;
}

class SlopesTest : public game_test::WorkshopTerrain {
 protected:
  // The hill's walker, which the hero's tests leave out of his way.
  engine::GameObject* HillWalker() { return WalkerBetween(0, 21); }
  // The hero set down standing at x on the hill, still (30 frames: a whole number of physics steps).
  void StandAt(float x) {
    if (engine::GameObject* walker = HillWalker()) walker->SetActive(false);
    hero->transform().SetPosition(Vec2{x, RestingHeight(x)});
    hero->rb2d->SetVelocity({0, 0});
    Frames(30);
  }
  Vec2 At() const { return hero->transform().position().xy(); }
};

TEST_F(SlopesTest, TheHeroRunsUpAndDownTheHillAtHisSpeedWithHisFeetOnTheGround) {
  // The same run, from standing, on the flat ground past the hill and over the hill: frame for frame he gets as far.
  auto run = [&](float fromX, int frames, const std::function<void()>& eachFrame) {
    StandAt(fromX);
    hero->MoveHori(1);
    std::vector<float> covered;
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      covered.push_back(At().x - fromX);
      eachFrame();
    }
    hero->MoveHori(0);
    return covered;
  };
  // From the hill's left foot over it to its right foot; 6 frames are 5 physics steps, so both runs start at the
  // same point of the step clock.
  constexpr int kFrames = 102;
  const std::vector<float> flat = run(22.2f, kFrames, [] {});
  float worstGap = 0;
  bool leftTheGround = false;
  const std::vector<float> hill = run(5.6f, kFrames, [&] {
    if (At().x > 19.7f) return;  // the ditch past the hill's foot
    worstGap = std::max(worstGap, std::fabs(At().y - RestingHeight(At().x)));
    leftTheGround |= !hero->grounded;
  });
  ASSERT_GT(5.6f + hill.back(), 19) << "over the hill";
  for (int f = 0; f < kFrames; ++f) ASSERT_NEAR(hill[f], flat[f], 0.01f) << "frame " << f;
  EXPECT_LT(worstGap, 0.03f) << "his feet stay on the ground, up, over and down";
  EXPECT_FALSE(leftTheGround) << "no hop, no launch";
}

TEST_F(SlopesTest, TheHeroStandsOnEitherGradientWithoutSliding) {
  for (float x : {6.8f, 10.0f, 15.0f, 18.2f}) {
    SCOPED_TRACE(x);
    StandAt(x);
    const Vec2 start = At();
    Frames(120);
    EXPECT_NEAR(At().x, start.x, 0.01f);
    EXPECT_NEAR(At().y, start.y, 0.01f);
    EXPECT_TRUE(hero->grounded);
    EXPECT_NEAR(At().y + hero->spriteR->offset.y, HillSurface(At().x), 0.03f)
        << "drawn with his feet on the ground, though his body rests on its uphill corner";
  }
}

TEST_F(SlopesTest, TheHeroJumpsFromTheHillAndLandsOnIt) {
  for (float x : {7.2f, 10.0f, 15.2f, 17.5f}) {
    SCOPED_TRACE(x);
    StandAt(x);
    const float groundY = At().y;
    hero->JumpButton(true);
    Frames(2);
    hero->JumpButton(false);
    float highest = groundY;
    int airFrames = 0;
    while (airFrames < 120 && (airFrames < 5 || !hero->grounded)) {
      Frames(1);
      ++airFrames;
      highest = std::max(highest, At().y);
    }
    EXPECT_GT(highest, groundY + 3) << "a full jump, as from the flat";
    ASSERT_TRUE(hero->grounded) << "landed";
    Frames(30);
    EXPECT_NEAR(At().x, x, 0.05f) << "straight up and down, no slide after the landing";
    EXPECT_NEAR(At().y, RestingHeight(At().x), 0.03f);
  }
}

TEST_F(SlopesTest, WalkersSpittersAndKnightsWalkTheHillAndTurnAtItsEnds) {
  ASSERT_NE(HillWalker(), nullptr) << "the hill has a walker of its own";
  HillWalker()->SetActive(false);
  for (const char* kind : {"Walker", "FireSpitter", "SwordEnemy"}) {
    SCOPED_TRACE(kind);
    engine::GameObject& enemy = engine::Instantiate(rt.loader.Prefab(kind), engine::Vec3{12.5f, 7.02f, 0});
    auto* walk = enemy.GetComponent<game::WalkingEnemy>();
    ASSERT_NE(walk, nullptr);
    float lowest = 99, leftmost = 99, rightmost = -99, worstGap = 0, worstDrawn = 0;
    int turns = 0;
    bool wasRight = walk->facingRight;
    for (int f = 0; f < 60 * 30; ++f) {
      Frames(1);
      const Vec2 p = enemy.transform().position().xy();
      lowest = std::min(lowest, p.y);
      leftmost = std::min(leftmost, p.x);
      rightmost = std::max(rightmost, p.x);
      // It rests on the highest point under its bottom, as the hero does.
      const float half = enemy.GetComponent<engine::BoxCollider>()->size().x / 2;
      worstGap = std::max(worstGap, std::fabs(p.y - RestingHeight(p.x, half)));
      const float drawn = p.y + enemy.GetComponent<engine::SpriteRenderer>()->offset.y;
      worstDrawn = std::max(worstDrawn, std::fabs(drawn - HillSurface(p.x)));
      turns += walk->facingRight != wasRight;
      wasRight = walk->facingRight;
    }
    EXPECT_GT(lowest, 2.99f) << "never in a ditch";
    EXPECT_LT(leftmost, 6) << "down to the hill's left foot";
    EXPECT_GT(rightmost, 19) << "and its right foot";
    EXPECT_GT(leftmost, 5) << "turning there, at the ditch";
    EXPECT_LT(rightmost, 20);
    EXPECT_LT(worstGap, 0.03f) << "its feet on the ground all the way: no sinking, no hovering, no sliding";
    EXPECT_LT(worstDrawn, 0.03f) << "and drawn with its feet on it";
    EXPECT_GE(turns, 3) << "to and fro";
    engine::Destroy(&enemy);
    Frames(1);
  }
}

TEST_F(SlopesTest, StonesAndFireballsBurstOnTheHillsSide) {
  // A stone from the hero on the ground left of the hill, and a fireball a little higher over the ditch: both meet
  // the 1:2 rise and burst on it, short of the hill's top.
  StandAt(1);
  game::WF_Controlls::ammoCount = 1;
  hero->SlingShot();
  engine::GameObject& fireball = engine::Instantiate(rt.loader.Prefab("FireBallRight"), engine::Vec3{3.2f, 4.3f, 0});
  auto* flame = fireball.GetComponent<game::FireBall>();
  ASSERT_NE(flame, nullptr);
  engine::GameObject* stone = nullptr;
  for (const engine::ObjectRef& ref : hero->ssStones)
    if (ref && ref->activeSelf()) stone = ref.Get();
  ASSERT_NE(stone, nullptr) << "a stone in flight";
  auto* flight = stone->GetComponent<game::ssStoneScript>();
  for (int f = 0; f < 90 && (flight->speed != 0 || flame->speed != 0); ++f) Frames(1);
  EXPECT_EQ(flight->speed, 0) << "the stone burst";
  EXPECT_EQ(flame->speed, 0) << "the fireball burst";
  EXPECT_GT(stone->transform().position().x, 5);
  EXPECT_LT(stone->transform().position().x, 8) << "on the rise, not at the top";
  EXPECT_GT(fireball.transform().position().x, 5);
  EXPECT_LT(fireball.transform().position().x, 8);
}

TEST_F(SlopesTest, TheHeroPushesAnIceBlockDownTheHillAndBackUp) {
  // Down the 1:1 fall until the hero, faster than the block, walks over it; up from the 1:2 fall to the top.
  struct Push {
    const char* name;
    float blockX, heroX, direction, untilX;  // the push goes on until the block is past untilX
  } pushes[] = {{"down from the top", 12.5f, 11.1f, 1, 15.5f}, {"up from the 1:2 fall", 17.5f, 18.9f, -1, 12.5f}};
  for (const Push& push : pushes) {
    SCOPED_TRACE(push.name);
    engine::GameObject& block = engine::Instantiate(rt.loader.Prefab("IceBlock"),
                                                    engine::Vec3{push.blockX, HillSurface(push.blockX), 0});
    StandAt(push.heroX);
    hero->MoveHori(push.direction);
    float worstGap = 0;
    int f = 0;
    for (; f < 60 * 6 && (block.transform().position().x - push.untilX) * push.direction < 0; ++f) {
      Frames(1);
      const float x = block.transform().position().x;
      worstGap = std::max(worstGap, std::fabs(block.transform().position().y - HillSurface(x)));
    }
    hero->MoveHori(0);
    EXPECT_LT(f, 60 * 6) << "the slope does not stop it: it got to " << block.transform().position().x;
    EXPECT_LT(worstGap, 0.02f) << "the middle of its bottom on the ground all the way";
    engine::Destroy(&block);
    Frames(1);
  }
}

}  // namespace
