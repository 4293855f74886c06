// The hero on the real first stage of "Mountain", driven by a committed replay: he runs from the spawn to the first
// gap that costs a life, jumps it using his air jump at the top of the jump, and lands on the far side without
// falling in.
#include <algorithm>
#include <filesystem>

#include "tests/game/stage_fixture.h"

namespace {

using game_test::StageFixture;

class StageGapTest : public StageFixture {};

TEST_F(StageGapTest, TheHeroJumpsTheFirstGapWithHisAirJump) {
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-gap.replay");
  StartStage("Mountain", 1);

  // The first gap spans x 117 to 122; the ground on both sides is at y 6.
  constexpr float kGapStart = 117, kGapEnd = 122, kGround = 6;
  bool airJumped = false;
  float lowestOverGap = 100;
  while (!input->replayDone() && rt.time.frameCount < 1200) {
    Frames(1);
    game::WF_Controlls* hero = Hero();
    ASSERT_NE(hero, nullptr);
    engine::Vec3 at = hero->transform().position();
    if (at.x > kGapStart && at.x < kGapEnd) {
      lowestOverGap = std::min(lowestOverGap, at.y);
      airJumped |= hero->doubleJump;
    }
  }
  ASSERT_TRUE(input->replayDone());
  game::WF_Controlls* hero = Hero();
  engine::Vec3 end = hero->transform().position();
  EXPECT_TRUE(airJumped) << "the air jump carries him over";
  EXPECT_GT(lowestOverGap, kGround) << "he never dipped into the gap";
  EXPECT_GT(end.x, kGapEnd + 1);
  EXPECT_NEAR(end.y, kGround, 0.05f) << "he stands on the far side";
  EXPECT_TRUE(hero->grounded);
  EXPECT_EQ(hero->health, 3);
}

}  // namespace
