#pragma once
// A fixture for tests that play real stages headless: the game's content and systems as the app sets them up
// (without picture or sound), a fresh launch's shared state, and the way --stage starts a stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60;

class StageFixture : public ::testing::Test {
 protected:
  StageFixture() : rt(POKKO_TEST_CONTENT_DIR) {}
  void SetUp() override {
    game::RegisterAll();
    game::ResetSharedState();
    rt.LoadProject();
    input = &rt.AddSystem(std::make_unique<engine::Input>());
    game::AddPlaySystems(rt);
  }
  void TearDown() override { game::ResetSharedState(); }

  // Boots in the first scene and starts the stage as --stage does.
  void StartStage(const std::string& world, int stage) {
    rt.scenes.LoadSceneNow("Splash");
    ASSERT_TRUE(game::LaunchStage(world, stage));
    rt.Frame(0);
    ASSERT_TRUE(game::StageIsRunning()) << world << " " << stage << " is wired into the world scene";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  game::HUDScript* Hud() const {
    engine::GameObject* go = engine::FindObject("HUDandMenus");
    return go ? go->GetComponent<game::HUDScript>() : nullptr;
  }
  game::WF_Controlls* Hero() const {
    engine::GameObject* go = engine::FindObject("Wendlefox");
    return go ? go->GetComponent<game::WF_Controlls>() : nullptr;
  }

  engine::Runtime rt;
  engine::Input* input = nullptr;
};

}  // namespace game_test
