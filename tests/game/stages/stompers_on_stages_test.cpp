// Every stomper the stages and the Workshop hold lets go of a hero who jumps onto its back while it rests: it climbs
// with him only as far as there is room under the ceiling above it, and once he steps off it climbs home and can be
// set off again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "game/enemies/walking_enemy.h"
#include "game/hazards/stompy_script.h"
#include "game/state/layer_names.h"
#include "tests/game/stage_fixture.h"
#include "tests/game/stages/stage_catalog.h"

namespace {

using game_test::StageEntry;

constexpr float kHeroHeight = 1.38f;
constexpr int kRestFrames = 60 * 2;   // set off, it has dropped and rests on the floor within 2 s
constexpr int kRideFrames = 60 * 5;   // it sets off home 2.8 s after its drop and climbs 4 units a second
constexpr int kHomeFrames = 60 * 3;

class StompersOnStages : public game_test::StageFixture {
 protected:
  // Puts the hero on the floor beside the stomper hanging at `home`, out of its zone (back at his spawn when there
  // is only a pit beside it).
  void StepAside(game::WF_Controlls& hero, engine::Vec3 home, engine::LayerMask ground) const {
    const float x = home.x + 2;
    const engine::RaycastHit floor = engine::Physics().Linecast({x, home.y}, {x, home.y - 12}, ground);
    hero.transform().SetPosition(floor ? engine::Vec3{x, floor.point.y + 0.05f, 0} : spawn);
    hero.rb2d->SetVelocity({0, 0});
  }
  engine::Vec3 spawn;
  // Sets off each stomper in turn, puts the hero on its back once it rests and checks the climb. The stage's
  // enemies are sent away first: over the minutes the rides take, they would wander in and knock the rider about.
  void RideEveryStomper(const std::string& where) {
    std::vector<game::StompyScript*> stompers;
    rt.objects.ForEach([&](engine::GameObject& go) {
      if (auto* s = go.GetComponent<game::StompyScript>(); s && go.activeInHierarchy()) stompers.push_back(s);
      if (go.GetComponent<game::WalkingEnemy>()) go.SetActive(false);
    });
    ASSERT_FALSE(stompers.empty()) << where << " has stompers";
    game::WF_Controlls* hero = Hero();
    ASSERT_NE(hero, nullptr);
    spawn = hero->transform().position();
    const engine::LayerMask ground = engine::LayerMask::Of(engine::GameLayers().NameToLayer(game::layers::kGround));
    for (game::StompyScript* stomp : stompers) {
      engine::Transform& t = stomp->transform();
      const engine::Vec3 home = t.position();
      const auto* box = stomp->gameObject().GetComponent<engine::BoxCollider>();
      const float height = box->offset().y + box->size().y * 0.5f;
      const std::string which = where + ", the stomper at x " + std::to_string(home.x);

      // The hero walks in on the floor beneath it, clear of its harmful underside, and out again. A stomper over a
      // pit or the lava has no floor under it: set off from above the drop, it falls away and nobody rides it.
      const engine::RaycastHit floor = engine::Physics().Linecast({home.x, home.y - 0.5f}, {home.x, home.y - 12}, ground);
      const float below = floor ? std::max(floor.point.y, home.y - 3.5f) : home.y - 3.5f;
      hero->transform().SetPosition(engine::Vec2{home.x + 0.8f, below + 0.05f});
      hero->rb2d->SetVelocity({0, 0});
      Frames(3);
      ASSERT_TRUE(t.Find("KillerZone")->gameObject().activeSelf()) << which << " is set off";
      StepAside(*hero, home, ground);
      Frames(kRestFrames);
      if (!floor) {
        EXPECT_LT(t.position().y, home.y - 12) << which << " has no floor beneath it and falls away";
        continue;
      }
      ASSERT_NEAR(t.position().y, floor.point.y, 0.1f) << which << " rests on the floor";
      hero->transform().SetPosition(engine::Vec2{home.x, t.position().y + height + 0.05f});  // onto its back
      hero->rb2d->SetVelocity({0, 0});
      for (int i = 0; i < kRideFrames; ++i) {
        Frames(1);
        const engine::Vec2 feet = hero->transform().position().xy();
        ASSERT_FALSE(engine::Physics().Linecast(feet + engine::Vec2{0, kHeroHeight * 0.5f},
                                                feet + engine::Vec2{0, kHeroHeight - 0.05f}, ground))
            << which << ": the hero's head is in the ceiling " << i << " frames after he got on";
      }
      EXPECT_NEAR(hero->transform().position().y, t.position().y + height, 0.1f) << which << ": he rides it";
      StepAside(*hero, home, ground);  // he steps off
      Frames(kHomeFrames);
      EXPECT_EQ(t.position().y, home.y) << which << " climbs home once he is off";
      EXPECT_TRUE(stomp->canTrigger) << which;
    }
  }
};

class StompersOnEachStage : public StompersOnStages, public ::testing::WithParamInterface<StageEntry> {};

TEST_P(StompersOnEachStage, ClimbOnlyAsFarAsTheRiderHasRoom) {
  StartStage(GetParam().world, GetParam().stage);
  RideEveryStomper(GetParam().Name());
}

std::vector<StageEntry> StagesWithStompers() {
  std::vector<StageEntry> found;
  for (const StageEntry& s : game_test::WiredStages()) {
    const nlohmann::json map = game_test::ReadJsonFile(game_test::SourceDir() / "content" / s.file);
    bool stomper = false;
    for (const auto& layer : map.value("layers", nlohmann::json::array()))
      for (const auto& object : layer.value("objects", nlohmann::json::array()))
        stomper |= object.value("type", "") == "Stomper";
    if (stomper) found.push_back(s);
  }
  return found;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StompersOnEachStage, ::testing::ValuesIn(StagesWithStompers()),
                         game_test::EntryName);

TEST_F(StompersOnStages, TheWorkshopStompersClimbOnlyAsFarAsTheRiderHasRoom) {
  rt.scenes.LoadSceneNow("Workshop");
  Frames(3);
  RideEveryStomper("the Workshop");
}

}  // namespace
