// Every committed three-star run of every stage (tests/replays/<World>-<N>-three-stars.replay), played headless at
// full speed on the real world scene: it must reach the exit with all three stars, and the stage's score entry
// ("s" + the world scene's build index + "-" + N) must hold 3. A run that no longer clears its stage after a change
// of the stage or of the hero's feel is re-recorded in the same change; the failure says where the hero got to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/api.h"
#include "engine/core/scene_manager.h"
#include "engine/store/memory_store.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/state/worlds.h"
#include "tests/game/stage_fixture.h"
#include "tests/game/stages/stage_catalog.h"

namespace {

using game_test::StageEntry;

constexpr long kFrameLimit = 60L * 60 * 4;  // a stage takes a good player 3 minutes at most
constexpr int kSaveFrames = 2;  // the result is saved on the frame after the clear requests it

class ThreeStarRun : public game_test::StageFixture, public ::testing::WithParamInterface<StageEntry> {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    rt.SetStore(std::move(memory));
  }
  engine::MemoryStore* store = nullptr;
};

TEST_P(ThreeStarRun, ClearsTheStageWithAllThreeStars) {
  const StageEntry& run = GetParam();
  input->StartReplay(game_test::SourceDir() / run.file);
  StartStage(run.world, run.stage);
  float furthest = 0;
  // The run ends when the clear screen shows (the last keys may come well before the hero reaches the exit).
  auto cleared = [&] {
    game::HUDScript* hud = Hud();
    engine::GameObject* screen = hud ? hud->stageClearScreen.Get() : nullptr;
    return screen && screen->activeSelf();
  };
  while (!(input->replayDone() && cleared()) && rt.time.frameCount < kFrameLimit) {
    rt.Frame(game_test::kFrame);
    if (game::WF_Controlls* hero = Hero()) furthest = std::max(furthest, hero->transform().position().x);
  }
  Frames(kSaveFrames);

  game::HUDScript* hud = Hud();
  game::WF_Controlls* hero = Hero();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hero, nullptr);
  const engine::Vec3 end = hero->transform().position();
  std::ostringstream where;
  where << run.file << ": the hero got as far as x " << furthest << " and ended at (" << end.x << ", " << end.y
        << ") with " << hud->starGet << " stars and " << hero->health << " hearts after " << rt.time.time << " s";
  ASSERT_TRUE(input->replayDone()) << where.str();
  EXPECT_EQ(hud->starGet, 3) << where.str();
  EXPECT_TRUE(cleared()) << "the run reaches the exit. " << where.str();

  const int buildIndex = engine::Scenes().BuildIndexOf(*game::worlds::Find(run.world)->scene);
  const std::string key = "s" + std::to_string(buildIndex) + "-" + std::to_string(run.stage);
  EXPECT_EQ(store->GetInt(key), 3) << key << ". " << where.str();
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ThreeStarRun, ::testing::ValuesIn(game_test::ThreeStarRuns()),
                         game_test::EntryName);

}  // namespace
