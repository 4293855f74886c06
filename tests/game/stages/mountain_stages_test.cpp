// Mountain 2 and 3 on the real Mountain world, with the game's systems and no picture or sound: what each stage
// holds once it is built, and the committed runs through them cleared and stored as the game stores
// them. A run that no longer reaches its end after a change of a stage or of the hero's feel is
// re-recorded in the same change; the failure message says where the hero got to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/animator_system.h"
#include "engine/render/camera.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "game/hazards/lever_script.h"
#include "game/hud/hud_script.h"
#include "game/hud/level_scores.h"
#include "game/pickups/checkpoint_s.h"
#include "game/pickups/coin_collect.h"
#include "game/pickups/heart_script.h"
#include "game/pickups/sling_shot_pickup.h"
#include "game/pickups/star_touch.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/stage_launch.h"
#include "tests/game/stage_fixture.h"

namespace {

using game::HUDScript;
using game::WF_Controlls;

using game_test::kFrame;
constexpr long kFrameLimit = 60 * 60;  // every run ends well within a minute of game time

class MountainStagesTest : public game_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    rt.SetStore(std::move(memory));
  }
  void Start(int stage) { StartStage("Mountain", stage); }
  // Every live component of type T, active or not.
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    rt.objects.ForEach([&](engine::GameObject& go) {
      if (T* c = go.GetComponent<T>()) found.push_back(c);
    });
    return found;
  }
  template <typename T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  static bool Shown(const engine::ObjectRef& object) { return object.Get() && object.Get()->activeSelf(); }

  engine::MemoryStore* store = nullptr;
};

// --- What each stage holds --------------------------------------------------------------------------------------

struct StageContents {
  int stage;
  int levers;  // each opens a door
};

void PrintTo(const StageContents& c, std::ostream* os) { *os << "Mountain " << c.stage; }

class StageContentsTest : public MountainStagesTest, public ::testing::WithParamInterface<StageContents> {};

TEST_P(StageContentsTest, ThreeStarsOneExitAndEveryLeverWiredToItsDoor) {
  const StageContents& c = GetParam();
  Start(c.stage);
  rt.Frame(kFrame);
  EXPECT_EQ(Count<game::StarTouch>(), 3);
  int exits = 0;
  rt.objects.ForEach([&](engine::GameObject& go) { exits += go.tag() == "Exit" ? 1 : 0; });
  EXPECT_EQ(exits, 1);
  EXPECT_GE(Count<game::CheckpointS>(), 1);
  EXPECT_GE(Count<game::HeartScript>(), 2);
  EXPECT_GE(Count<game::SlingShotPickup>(), 1);
  EXPECT_GE(Count<game::CoinCollect>(), 40) << "coins along the paths and off them";

  const std::vector<game::LeverScript*> levers = All<game::LeverScript>();
  ASSERT_EQ(static_cast<int>(levers.size()), c.levers);
  for (const game::LeverScript* lever : levers) {
    EXPECT_TRUE(lever->isDoor);
    ASSERT_NE(lever->doorani.Get(), nullptr) << "the lever at x " << lever->transform().position().x;
    EXPECT_EQ(lever->doorani->gameObject().name(), "Door");
    EXPECT_TRUE(lever->doorsound);
    if (lever->switchCamFocus) {
      EXPECT_EQ(lever->camFocus.Get(), &lever->doorani->gameObject()) << "the camera shows the door";
    }
  }
  ASSERT_NE(Hero(), nullptr);
  EXPECT_TRUE(Hero()->grounded) << "the hero starts on the ground";
}

INSTANTIATE_TEST_SUITE_P(Mountain, StageContentsTest, ::testing::Values(StageContents{2, 0}, StageContents{3, 0}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

// --- The committed runs -----------------------------------------------------------------------------------------

struct StageRun {
  const char* replay;  // in tests/replays/
  int stage;
  int stars;
  bool swims;       // the route goes through water
  bool opensDoor;   // the route pulls the lever
};

void PrintTo(const StageRun& run, std::ostream* os) { *os << run.replay; }

class StageReplayTest : public MountainStagesTest, public ::testing::WithParamInterface<StageRun> {
 protected:
  // How far the hero (his feet and his head) is outside the view, less half a unit of margin all round, while the
  // camera follows him; 0 inside, and 0 while it looks at a point of interest or the hero is dead.
  static float OutsideTheView(const WF_Controlls& hero) {
    engine::GameObject* camObject = engine::FindObject("Main Camera");
    const auto* follow = camObject ? camObject->GetComponent<game::CameraFollow>() : nullptr;
    const auto* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    if (!follow || !cam || follow->switching || game::CameraFollow::switchedFocus || hero.dead) return 0;
    const engine::Vec3 c = camObject->transform().position(), f = hero.transform().position();
    const float halfH = cam->orthographicSize - 0.5f, halfW = cam->orthographicSize * 16 / 9 - 0.5f;
    return std::max({0.0f, std::fabs(f.x - c.x) - halfW, (c.y - halfH) - f.y, f.y + 1.4f - (c.y + halfH)});
  }
};

TEST_P(StageReplayTest, TheRunClearsTheStageAndTheClearIsStored) {
  const StageRun& run = GetParam();
  const std::string file = std::string(run.replay) + ".replay";
  input->StartReplay(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "tests/replays" / file);
  Start(run.stage);
  const int checkpoints = Count<game::CheckpointS>();
  bool swam = false;
  float furthest = 0;
  float offView = 0, offViewAt = 0;  // how far the hero got outside the view while the camera followed him
  while (!input->replayDone() && rt.time.frameCount < kFrameLimit) {
    rt.Frame(kFrame);
    if (WF_Controlls* hero = Hero()) {
      swam |= hero->swimming;
      furthest = std::max(furthest, hero->transform().position().x);
      if (const float out = OutsideTheView(*hero); out > offView) {
        offView = out;
        offViewAt = rt.time.time;
      }
    }
  }
  // Let the clear sequence and the save that follows it play out.
  for (int f = 0; f < 5 * 60; ++f) rt.Frame(kFrame);

  HUDScript* hud = Hud();
  WF_Controlls* hero = Hero();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hero, nullptr);
  std::ostringstream where;
  const engine::Vec3 end = hero->transform().position();
  where << run.replay << ": the hero got as far as x " << furthest << " and ended at (" << end.x << ", " << end.y
        << ") with " << hud->starGet << " stars and " << hero->health << " hearts after " << rt.time.time
        << " s; re-record the run if the stage or the hero changed";
  ASSERT_TRUE(input->replayDone()) << where.str();
  EXPECT_EQ(offView, 0) << "the hero left the view at " << offViewAt << " s";
  EXPECT_EQ(hud->starGet, run.stars) << where.str();
  ASSERT_TRUE(hero->dead && Shown(hud->stageClearScreen)) << "the run reaches the exit. " << where.str();

  EXPECT_EQ(store->GetInt("s2-" + std::to_string(run.stage)), run.stars);
  EXPECT_EQ(store->GetInt("totCo"), game::GameMaster::totalCoins);
  EXPECT_GT(game::GameMaster::totalCoins, 0);
  EXPECT_EQ(swam, run.swims);
  int raised = 0;
  for (const game::CheckpointS* checkpoint : All<game::CheckpointS>()) raised += Shown(checkpoint->flag) ? 1 : 0;
  EXPECT_EQ(raised, checkpoints) << "the route passes every checkpoint";
  for (const game::LeverScript* lever : All<game::LeverScript>())
    EXPECT_EQ(!lever->doorani->IsInState("closed"), run.opensDoor) << "the door of the lever at x "
                                                                    << lever->transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(Mountain, StageReplayTest,
                         ::testing::Values(StageRun{"Mountain-2-three-stars", 2, 3, false, false},
                                           StageRun{"Mountain-3-three-stars", 3, 3, true, false}),
                         [](const auto& info) {
                           std::string name = info.param.replay;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
