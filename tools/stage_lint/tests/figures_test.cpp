// A stage's figures, and a world held to its targets once its designers switch them on.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "stage_rules.h"
#include "world_targets.h"

namespace {

using namespace stage_lint;
using namespace stage_lint_test;

TEST(StageFigures, CountWhatAPlayerMeetsAndTheStarsOnAPoolsBed) {
  // A star on the bed of the pool, one floating in it, one in the air; a walker, a stomper, coins; two hidden
  // rooms in the ground.
  Stage s = Fixture("  P Wendlefox\n  s Star ~\n  * Star\n  w Walker\n  Z Stomper\n  C Coin\n  K Checkpoint\n",
                    "          *         \n"
                    "P w Z CC K          \n"
                    "#####~~s~~##########\n"
                    "#####~s~~~##%%######\n"
                    "####%###############\n");
  const Figures f = Measure(s, Kinds());
  EXPECT_EQ(f.tiles, 20);
  EXPECT_EQ(f.screens, 1);
  EXPECT_EQ(f.enemies, 1);
  EXPECT_EQ(f.hazards, 1);
  EXPECT_EQ(f.pickups, 5);  // three stars, two coins
  EXPECT_EQ(f.checkpoints, 1);
  EXPECT_EQ(f.stars, 3);
  EXPECT_EQ(f.starsOnPoolBed, 1);
  EXPECT_EQ(f.hiddenRooms, 2);
  EXPECT_EQ(s.map.At(4, 4), Cell::kAir) << "a hidden room is air behind its cover";
}

TEST(WorldTargets, AWorldSwitchedOnIsHeldToEveryTarget) {
  WorldTargets t;
  t.everyRun = 40;
  t.medianRun = 55;
  t.lastRun = 80;
  t.medianEnemiesPerScreen = 1;
  t.stagesWithSecrets = 2;
  t.mostPoolBedStages = 0;
  Stage a = Fixture("  P Wendlefox\n", "P                   \n####################\n");
  Stage b = a;
  a.number = 1;
  b.number = 2;
  Figures short_;
  short_.runSeconds = 30;
  short_.screens = 1;
  short_.starsOnPoolBed = 1;
  Figures long_ = short_;
  long_.runSeconds = 70;
  long_.enemies = 3;
  long_.hiddenRooms = 1;
  const std::vector<StageFigures> world = {{&a, short_}, {&b, long_}};

  std::vector<Break> off, on;
  CheckWorldTargets("Mountain", t, world, off);
  EXPECT_TRUE(off.empty()) << "a world not switched on";
  t.on = true;
  CheckWorldTargets("Mountain", t, world, on);
  std::set<std::pair<std::string, std::string>> got;
  for (const Break& br : on) got.insert({br.stage, br.rule});
  EXPECT_EQ(got, (std::set<std::pair<std::string, std::string>>{{"Mountain:1", rule::kTargetRun},
                                                                {"Mountain:2", rule::kTargetLastRun},
                                                                {"Mountain", rule::kTargetMedianRun},
                                                                {"Mountain", rule::kTargetSecrets},
                                                                {"Mountain", rule::kTargetPoolStars}}));
}

}  // namespace
