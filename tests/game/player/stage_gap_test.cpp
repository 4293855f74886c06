// The hero on the real first stage of "Mountain", driven by a committed replay: he walks off the spawn, jumps the
// first gap using his air jump at the top of the jump, and lands on the far side without falling in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator_system.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/stage_launch.h"

namespace {

using game::WF_Controlls;

void ResetShared() {
  game::GameMaster::ResetStatics();
  game::HUDScript::ResetStatics();
  WF_Controlls::ResetStatics();
  game::CameraFollow::ResetStatics();
}

TEST(StageGapTest, TheHeroJumpsTheFirstGapWithHisAirJump) {
  game::RegisterAll();
  ResetShared();
  engine::Runtime rt(POKKO_TEST_CONTENT_DIR);
  rt.LoadProject();
  auto& input = rt.AddSystem(std::make_unique<engine::Input>());
  rt.AddSystem(std::make_unique<engine::UISystem>());
  rt.AddSystem(std::make_unique<engine::PhysicsWorld>()).SetGravity(WF_Controlls::kStageGravity);
  rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
  input.StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays/Mountain-1-gap.replay");
  rt.scenes.LoadSceneNow("Splash");
  ASSERT_TRUE(game::LaunchStage("Mountain", 1));
  rt.Frame(0);
  ASSERT_TRUE(game::StageIsRunning());

  // The first gap spans x 27 to 32; the ground on both sides is at y 3.
  constexpr float kGapStart = 27, kGapEnd = 32, kGround = 3;
  bool airJumped = false;
  float lowestOverGap = 100;
  WF_Controlls* hero = nullptr;
  while (!input.replayDone() && rt.time.frameCount < 600) {
    rt.Frame(1.0f / 60);
    engine::GameObject* found = engine::FindObject("Wendlefox");
    ASSERT_NE(found, nullptr);
    hero = found->GetComponent<WF_Controlls>();
    engine::Vec3 at = found->transform().position();
    if (at.x > kGapStart && at.x < kGapEnd) {
      lowestOverGap = std::min(lowestOverGap, at.y);
      airJumped |= hero->doubleJump;
    }
  }
  ASSERT_TRUE(input.replayDone());
  engine::Vec3 end = hero->transform().position();
  EXPECT_TRUE(airJumped) << "the air jump carries him over";
  EXPECT_GT(lowestOverGap, kGround) << "he never dipped into the gap";
  EXPECT_GT(end.x, kGapEnd + 1);
  EXPECT_NEAR(end.y, kGround, 0.05f) << "he stands on the far side";
  EXPECT_TRUE(hero->grounded);
  EXPECT_EQ(hero->health, 3);
}

}  // namespace
