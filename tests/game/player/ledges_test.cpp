// The hero and a walker on the Workshop's stack of three jump-through ledges (x 26 to 32, tops at y 6, 9 and 12,
// over the ground at y 3): the hero jumps up through each and stands on it, and drops through one with Down and
// Jump on keys or a pad, or a short swipe down on the screen, landing on the one below; a walker on the middle one
// walks it and turns at its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"
#include "game/enemies/walking_enemy.h"
#include "tests/game/player/workshop_terrain.h"

namespace {

using engine::Vec2;

constexpr float kGround = 3;
constexpr float kLedgeTops[] = {6, 9, 12};
constexpr float kStackLeft = 26, kStackRight = 32;

class LedgesTest : public game_test::WorkshopTerrain {
 protected:
  // The stack's walker, which the hero's tests take out of his way.
  engine::GameObject* StackWalker() { return WalkerBetween(kStackLeft - 1, kStackRight + 1); }
  // The hero set down standing at x with his feet at y, still (a whole number of physics steps).
  void StandAt(float x, float y) {
    if (engine::GameObject* walker = StackWalker()) walker->SetActive(false);
    hero->transform().SetPosition(Vec2{x, y + 0.02f});
    hero->rb2d->SetVelocity({0, 0});
    Frames(30);
  }
  float Feet() const { return hero->transform().position().y; }
  // Presses the controls together for a few frames, lets go, and waits for him to come to rest.
  void PressTogether(std::initializer_list<const char*> controls) {
    for (const char* c : controls) input->Press(c);
    Frames(3);
    for (const char* c : controls) input->Release(c);
    Settle();
  }
  void Settle() {
    for (int f = 0; f < 120 && (f < 10 || !hero->grounded || hero->rb2d->velocity().y != 0); ++f) Frames(1);
    Frames(10);
  }
};

TEST_F(LedgesTest, TheHeroJumpsUpThroughEachLedgeAndStandsOnIt) {
  StandAt(29, kGround);
  for (float top : kLedgeTops) {
    SCOPED_TRACE(top);
    const float from = Feet();
    PressTogether({"Space"});
    EXPECT_NEAR(Feet(), top, 0.03f) << "up through the ledge from under it, and standing on it";
    EXPECT_GT(Feet(), from + 2) << "not stopped by its underside";
    EXPECT_TRUE(hero->grounded);
  }
}

TEST_F(LedgesTest, DownWithJumpDropsThroughOntoTheLedgeBelowOnKeysAndPads) {
  struct Row {
    const char* name;
    std::initializer_list<const char*> controls;
    float x, fromTop, toTop;
  } rows[] = {
      {"Down and Space", {"Down", "Space"}, 29, kLedgeTops[1], kLedgeTops[0]},
      {"S and W", {"S", "W"}, 29, kLedgeTops[2], kLedgeTops[1]},
      {"the pad's d-pad down and A", {"pad:dpdown", "pad:a"}, 29, kLedgeTops[1], kLedgeTops[0]},
      {"the pad's stick down and A", {"pad:lefty+", "pad:a"}, 29, kLedgeTops[0], kGround},
      {"Jump alone jumps", {"Space"}, 29, kLedgeTops[2], kLedgeTops[2]},
      {"Down alone does nothing", {"Down"}, 29, kLedgeTops[1], kLedgeTops[1]},
      {"on solid ground Down and Jump jumps", {"Down", "Space"}, 34, kGround, kGround},  // nothing over him
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StandAt(row.x, row.fromTop);
    ASSERT_TRUE(hero->grounded);
    float highest = Feet();
    for (const char* c : row.controls) input->Press(c);
    for (int f = 0; f < 3; ++f, highest = std::max(highest, Feet())) Frames(1);
    for (const char* c : row.controls) input->Release(c);
    for (int f = 0; f < 120 && (f < 10 || !hero->grounded); ++f, highest = std::max(highest, Feet())) Frames(1);
    Frames(10);
    EXPECT_NEAR(Feet(), row.toTop, 0.03f);
    EXPECT_TRUE(hero->grounded);
    const bool jumped = std::string(row.name).find("jumps") != std::string::npos;
    EXPECT_EQ(highest > row.fromTop + 1, jumped) << "a drop is no jump";
  }
}

TEST_F(LedgesTest, AShortSwipeDownOnTheScreenDropsThrough) {
  StandAt(29, kLedgeTops[1]);
  // A finger on the open screen going 40 canvas pixels down in a tenth of a second.
  input->PointerDown(1, {320, 150});
  Frames(1);
  for (int step = 1; step <= 6; ++step) {
    input->PointerMove(1, {320, 150 + step * 7.0f});
    Frames(1);
  }
  input->PointerUp(1, {320, 192});
  Settle();
  EXPECT_NEAR(Feet(), kLedgeTops[0], 0.03f) << "through onto the ledge below";

  // A slow drag, or one sideways, is no swipe.
  for (Vec2 to : {Vec2{320, 192}, Vec2{420, 170}}) {
    SCOPED_TRACE(to.x);
    StandAt(29, kLedgeTops[1]);
    input->PointerDown(1, {320, 150});
    Frames(1);
    const int frames = to.x == 320 ? 60 : 6;
    for (int step = 1; step <= frames; ++step) {
      input->PointerMove(1, Vec2{320, 150} + (to - Vec2{320, 150}) * (static_cast<float>(step) / frames));
      Frames(1);
    }
    input->PointerUp(1, to);
    Settle();
    EXPECT_NEAR(Feet(), kLedgeTops[1], 0.03f) << "still on the middle ledge";
  }
}

TEST_F(LedgesTest, TheWalkerOnTheMiddleLedgeStaysOnItAndTurnsAtItsEnds) {
  engine::GameObject* walker = StackWalker();
  ASSERT_NE(walker, nullptr) << "a walker on the stack";
  auto* walk = walker->GetComponent<game::WalkingEnemy>();
  float lowest = 99, leftmost = 99, rightmost = -99;
  int turns = 0;
  bool wasRight = walk->facingRight;
  for (int f = 0; f < 60 * 20; ++f) {
    Frames(1);
    const Vec2 p = walker->transform().position().xy();
    lowest = std::min(lowest, p.y);
    leftmost = std::min(leftmost, p.x);
    rightmost = std::max(rightmost, p.x);
    turns += walk->facingRight != wasRight;
    wasRight = walk->facingRight;
  }
  EXPECT_GT(lowest, kLedgeTops[1] - 0.05f) << "it never falls through or off";
  EXPECT_LT(leftmost, kStackLeft + 1) << "walks to the left end";
  EXPECT_GT(rightmost, kStackRight - 1) << "and the right end";
  EXPECT_GE(turns, 3) << "turning at each";
}

}  // namespace
