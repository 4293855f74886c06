// The check every stage of every world must pass, run on the stage as the game builds it: every ground enemy
// setting off the way it was placed, a name for its title card, one hero spawn on the ground, one camera whose
// bounds fit the map, one exit, three stars, walls that keep the hero in at both ends at every height, every lever
// wired to its door, no object reference left unset in the map, every sign's lesson, every lethal gap drawn as a
// dark void, and a committed run that clears it with all three stars. New stages are found in the world scenes;
// nothing here lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "back_fill.h"
#include "engine/audio/audio_source.h"
#include "engine/loaders/tiled_map.h"
#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "game/camera/camera_follow.h"
#include "game/enemies/walking_enemy.h"
#include "game/hazards/lever_script.h"
#include "game/pickups/checkpoint_s.h"
#include "game/pickups/star_touch.h"
#include "game/player/wf_controlls.h"
#include "game/state/layer_names.h"
#include "game/state/stage_launch.h"
#include "game/state/tags.h"
#include "tests/game/stages/stage_catalog.h"
#include "tests/game/stage_fixture.h"

namespace {

using game_test::StageEntry;

constexpr float kWideStage = 60;  // three screens: a stage this wide needs a checkpoint on the way

class StageCheck : public game_test::StageFixture, public ::testing::WithParamInterface<StageEntry> {
 protected:
  template <typename F>
  void EachObject(F f) const {
    rt.objects.ForEach([&](engine::GameObject& go) {
      if (go.activeInHierarchy() && !go.isDestroyed()) f(go);
    });
  }
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    EachObject([&](engine::GameObject& go) {
      if (T* c = go.GetComponent<T>()) found.push_back(c);
    });
    return found;
  }
  static engine::Vec2 MapSize() {
    const engine::TiledMapAsset* map = game::RunningStageMap();
    return map ? map->size : engine::Vec2{};
  }
  // Whether solid ground stands between x `inside` and x `outside` at height y.
  static bool Blocked(float inside, float outside, float y) {
    const engine::LayerMask ground = engine::GameLayers().GetMask({game::layers::kGround.c_str()});
    return static_cast<bool>(engine::Physics().Linecast({inside, y}, {outside, y}, ground));
  }
  // Every enemy that walks the ground, with where it stands and the way it was placed to set off.
  struct Walker {
    const engine::GameObject* object;
    float x;
    bool left;
  };
  std::vector<Walker> GroundWalkers() const {
    std::vector<Walker> found;
    for (const game::WalkingEnemy* w : All<game::WalkingEnemy>())
      if (w->isGroundUnit) found.push_back({&w->gameObject(), w->transform().position().x, w->startLeft});
    return found;
  }
};

TEST_P(StageCheck, HoldsWhatEveryStageNeeds) {
  const StageEntry& s = GetParam();
  ASSERT_FALSE(s.file.empty()) << "the stage object of " << s.Name() << " carries a TiledMap with its map";
  StartStage(s.world, s.stage);

  // Every enemy on the ground sets off the way it was placed, from the stage's very first frames.
  const std::vector<Walker> walkers = GroundWalkers();
  Frames(3);
  for (const Walker& w : walkers) {
    const float moved = w.object->transform().position().x - w.x;
    EXPECT_TRUE(w.left ? moved < 0 : moved > 0)
        << "the " << w.object->name() << " placed at x " << w.x << " to walk " << (w.left ? "left" : "right")
        << " moved " << moved << " in its first frames";
  }
  Frames(27);
  const engine::Vec2 size = MapSize();
  ASSERT_GT(size.x, 0) << s.file;
  EXPECT_FALSE(game::RunningStageMap()->name.empty())
      << s.file << " has a name for its title card and stage screen (the map's custom property \"name\")";

  // One hero, standing on the ground inside the map.
  std::vector<game::WF_Controlls*> heroes = All<game::WF_Controlls>();
  ASSERT_EQ(heroes.size(), 1u) << "one hero spawn";
  const engine::Vec3 spawn = heroes[0]->transform().position();
  EXPECT_TRUE(heroes[0]->grounded) << "the hero starts on the ground, at (" << spawn.x << ", " << spawn.y << ")";
  EXPECT_TRUE(spawn.x > 0 && spawn.x < size.x && spawn.y > 0 && spawn.y < size.y);

  // One camera, its bounds fitted to the map: at either bound the view touches the map's edges and never leaves it.
  std::vector<game::CameraFollow*> cameras = All<game::CameraFollow>();
  ASSERT_EQ(cameras.size(), 1u) << "one stage camera";
  const auto* view = cameras[0]->gameObject().GetComponent<engine::Camera>();
  ASSERT_NE(view, nullptr);
  const float halfW = view->View().HalfWidth(), halfH = view->orthographicSize;
  const engine::Vec2 lo = cameras[0]->minXAndY, hi = cameras[0]->maxXAndY;
  constexpr float kSlack = 0.05f;
  EXPECT_NEAR(lo.x - halfW, 0, kSlack) << "left bound";
  EXPECT_NEAR(lo.y - halfH, 0, kSlack) << "bottom bound";
  EXPECT_NEAR(hi.x + halfW, size.x, kSlack) << "right bound";
  EXPECT_NEAR(hi.y + halfH, size.y, kSlack) << "top bound";
  EXPECT_EQ(engine::FindObject("Main Camera"), &cameras[0]->gameObject());

  // One exit, three stars, and a checkpoint on the way through a long stage.
  int exits = 0;
  EachObject([&](engine::GameObject& go) { exits += go.tag() == game::tags::kExit ? 1 : 0; });
  EXPECT_EQ(exits, 1) << "one exit";
  EXPECT_EQ(All<game::StarTouch>().size(), 3u) << "three stars";
  if (size.x > kWideStage) {
    EXPECT_GE(All<game::CheckpointS>().size(), 1u) << "a checkpoint on a stage this long";
  }

  // Walls at both ends, from the bottom to well above the top of the map.
  for (float y = 0.5f; y < size.y + 4; y += 0.5f) {
    EXPECT_TRUE(Blocked(0.5f, -0.5f, y)) << "the left end is open at height " << y;
    EXPECT_TRUE(Blocked(size.x - 0.5f, size.x + 0.5f, y)) << "the right end is open at height " << y;
  }

  // Every lever opens a door, sounds it, and shows it when it turns the camera.
  for (const game::LeverScript* lever : All<game::LeverScript>()) {
    const float x = lever->transform().position().x;
    EXPECT_TRUE(lever->isDoor) << "the lever at x " << x;
    ASSERT_NE(lever->doorani.Get(), nullptr) << "the lever at x " << x << " has no door";
    EXPECT_EQ(lever->doorani->gameObject().name(), "Door") << "the lever at x " << x;
    EXPECT_TRUE(lever->doorsound) << "the lever at x " << x;
    if (lever->switchCamFocus) {
      EXPECT_EQ(lever->camFocus.Get(), &lever->doorani->gameObject()) << "the lever at x " << x;
    }
  }

  // No reference property of the map is left empty, and every sign says what it teaches.
  const nlohmann::json map = game_test::ReadJsonFile(game_test::SourceDir() / "content" / s.file);
  ASSERT_TRUE(map.is_object()) << s.file;
  for (const auto& layer : map.value("layers", nlohmann::json::array()))
    for (const auto& object : layer.value("objects", nlohmann::json::array())) {
      bool teaches = false;
      for (const auto& p : object.value("properties", nlohmann::json::array())) {
        if (p.value("type", "") == "object") {
          EXPECT_NE(p.value("value", 0), 0) << "object " << object.value("id", 0) << " (" << object.value("type", "")
                                            << ") leaves '" << p.value("name", "") << "' unset";
        }
        teaches |= p.value("name", "") == "teaches";
      }
      if (object.value("type", "") == "TutSign") {
        EXPECT_TRUE(teaches) << "the sign (object " << object.value("id", 0) << ") says what it teaches";
      }
    }

  // Every lethal gap reads as one: in each column where a fall ends at the bottom of the map or in lava, from
  // the gap's rim (the top of the ground beside it at the height of its floor, the lower side) down to the bottom,
  // the background layer draws the dark void (a tile its world's back tileset marks `dark`) wherever no ground or
  // lava is, never the landscape. The gaps are found as tools/stage_backs finds them.
  {
    const int w = map.value("width", 0), h = map.value("height", 0);
    auto layer = [&](const std::string& name) {
      std::vector<int> cells(static_cast<size_t>(w) * h, 0);
      for (const auto& l : map.value("layers", nlohmann::json::array()))
        if (l.value("name", "") == name && l.value("data", nlohmann::json::array()).size() == cells.size())
          for (size_t i = 0; i < cells.size(); ++i) cells[i] = l["data"][i].get<int>();
      return cells;
    };
    const std::vector<int> back = layer("Back"), ground = layer("Ground"), water = layer("Water");
    std::set<int> dark;
    stage_backs::WorldTiles world;
    for (const auto& ts : map.value("tilesets", nlohmann::json::array())) {
      const nlohmann::json tsj =
          game_test::ReadJsonFile(game_test::SourceDir() / "content" / "stages" / ts.value("source", ""));
      const int first = ts.value("firstgid", 0);
      if (first == 1) world = stage_backs::WorldTilesOf(tsj, first);
      for (const auto& tile : tsj.value("tiles", nlohmann::json::array()))
        for (const auto& p : tile.value("properties", nlohmann::json::array()))
          if (p.value("name", "") == "dark" && p.value("value", false)) dark.insert(first + tile.value("id", 0));
    }
    for (const stage_backs::Gap& gap : stage_backs::LethalGaps(ground, water, world.lava, w, h))
      for (int x = gap.x0; x <= gap.x1; ++x)
        for (int y = gap.rim; y < h; ++y) {
          const size_t i = static_cast<size_t>(y) * w + x;
          EXPECT_TRUE(ground[i] || water[i] || dark.count(back[i]))
              << s.file << ": the gap at columns " << gap.x0 << " to " << gap.x1 << " shows no dark void at column "
              << x << ", row " << y;
        }
  }

  EXPECT_TRUE(std::filesystem::exists(game_test::ReplayDir() / (s.world + "-" + std::to_string(s.stage) +
                                                                 "-three-stars.replay")))
      << "every stage has its committed three-star run";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageCheck, ::testing::ValuesIn(game_test::WiredStages()),
                         game_test::EntryName);

// Maps named after a world are played: each <world>-<N>.tmj is stage N of its world scene, and every three-star
// run belongs to a stage that exists.
TEST(StageCatalog, EveryWorldMapIsWiredAndEveryRunHasItsStage) {
  const std::vector<StageEntry> stages = game_test::WiredStages();
  EXPECT_FALSE(stages.empty());
  auto wiredAs = [&](const std::string& world, int stage) -> std::string {
    for (const StageEntry& s : stages)
      if (s.world == world && s.stage == stage) return s.file;
    return "";
  };
  const std::regex worldMap(R"(([a-z]+)-([0-9]+)\.tmj)");
  for (const auto& entry : std::filesystem::directory_iterator(game_test::SourceDir() / "content" / "stages")) {
    const std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, worldMap)) continue;
    for (const game::worlds::World& world : game::worlds::All()) {
      std::string lower = *world.id;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (m[1].str() == lower) {
        EXPECT_EQ(wiredAs(*world.id, std::stoi(m[2].str())), "stages/" + name)
            << name << " is not its world's stage " << m[2].str();
      }
    }
  }
  for (const StageEntry& run : game_test::ThreeStarRuns())
    EXPECT_FALSE(wiredAs(run.world, run.stage).empty()) << run.file << " has no stage to run on";
}

}  // namespace
