// A slingshot stone strikes every kind of enemy wherever it meets the enemy's drawn body, and flies past one it
// misses: a stone through a sword knight's middle, a walker's feet or a bee's belly kills it.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/walking_enemy.h"
#include "tests/game/enemies/enemy_stage.h"

namespace {

using engine::Vec2;

class StoneHitsTest : public game::testing::EnemyStage {};

TEST_F(StoneHitsTest, AStoneStrikesEveryEnemyWhereverItMeetsItsDrawnBody) {
  // The drawn bodies, measured on the enemies' sprite frames (every walk or flight frame), in units above the
  // enemy's position: the stone must strike anywhere in [bottom, top] and pass well above it (the stomp zone on
  // top may stand a little over the drawing).
  struct Kind {
    const char* prefab;
    float bottom, top;
  };
  const Kind kinds[] = {
      {"Walker", 0, 0.75f}, {"Bee", -0.31f, 0.37f}, {"FireSpitter", -0.06f, 0.69f}, {"SwordEnemy", 0, 1.06f}};
  constexpr float kStoneAboveFeet = 0.718f;  // the stone's middle, from the hero's feet
  constexpr float kStoneHalf = 0.125f;
  for (const Kind& kind : kinds) {
    struct Shot {
      const char* where;
      float at;  // the stone's middle, above the enemy's position
      bool strikes;
    };
    const Shot shots[] = {{"at its bottom edge", kind.bottom + 0.03f - kStoneHalf, true},
                          {"through its middle", (kind.bottom + kind.top) / 2, true},
                          {"at its top edge", kind.top - 0.03f + kStoneHalf, true},
                          {"well over its head", kind.top + kStoneHalf + 0.3f, false}};
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(kind.prefab) + ", a stone " + shot.where);
      rt.objects.DestroyAll();
      ResetShared();
      Frames(1);
      engine::GameObject& enemy = Spawn(kind.prefab, {0, 0});
      if (auto* walk = enemy.GetComponent<game::WalkingEnemy>()) walk->walkSpeed = 0;
      game::WF_Controlls& hero = Hero({-5, shot.at - kStoneAboveFeet});
      Frames(1);
      game::WF_Controlls::ammoCount = 1;
      hero.SlingShot();
      Seconds(0.4f);
      const engine::Transform* killBox = enemy.transform().Find("KillBox");
      ASSERT_NE(killBox, nullptr);
      EXPECT_EQ(!killBox->gameObject().activeSelf(), shot.strikes) << "the kill box is struck";
      EXPECT_EQ(Named("StoneHit") != nullptr, shot.strikes) << "the stone's hit shows";
      EXPECT_EQ(game::WF_Controlls::ammoCount, 0);
      EXPECT_EQ(hero.health, 3) << "the hero stands well away";
    }
  }
}

}  // namespace
