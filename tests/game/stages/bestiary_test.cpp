// The Bestiary scene: every enemy and fire hazard is at work in it, and the hero in his pen is safe from them all.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/api.h"
#include "game/hazards/fire_ball.h"
#include "game/player/wf_controlls.h"
#include "tests/game/stage_fixture.h"

namespace {

class BestiaryTest : public game_test::StageFixture {};

TEST_F(BestiaryTest, EveryEnemyAndHazardWorksWhileThePennedHeroStaysUnhurt) {
  rt.scenes.LoadSceneNow("Bestiary");
  rt.Frame(0);
  game::WF_Controlls* hero = Hero();
  ASSERT_NE(hero, nullptr);
  const int hearts = hero->health;
  std::map<std::string, int> seen;  // spawned things seen at some moment, by name
  for (int f = 0; f < 60 * 10; ++f) {
    Frames(1);
    rt.objects.ForEach([&](const engine::GameObject& go) {
      if (go.activeInHierarchy()) seen[go.name()] += 1;
    });
  }
  for (const char* placed : {"Walker", "Bee", "FireSpitter", "SwordEnemy", "FireDispenser", "FireGunLeft", "FireWheel"})
    EXPECT_GT(seen[placed], 0) << placed;
  EXPECT_GT(seen["FireBallRight"], 0) << "the dispenser and the spitter spit";
  EXPECT_GT(seen["FireBallLeft"], 0) << "the gun fires at the hero in its zone";
  EXPECT_GT(seen["FireExplosion"], 0);
  EXPECT_GT(seen["Swing"], 0) << "the knight sees the hero through the pen's wall and swings";
  EXPECT_EQ(hero->health, hearts) << "nothing reaches the hero in his pen";
}

}  // namespace
