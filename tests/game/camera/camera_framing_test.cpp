// The stage camera as a player meets it: the real hero and the Mountain's camera template on ground made of
// boxes. The view leads him the way he runs and holds through his turns, shows the ground below a ledge before he
// leaves it and the ground below a fall before he reaches it, holds still through a jump and rises with a higher
// one, and is the same at 30, 60 and 144 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/camera/camera_follow.h"
#include "game/camera/hud_band.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "tests/game/ground_box.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CameraFollow;
using game::WF_Controlls;

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr float kHeroHeight = 1.4f;

class CameraFramingTest : public ::testing::Test {
 protected:
  CameraFramingTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  void SetUp() override {
    WF_Controlls::ResetStatics();
    CameraFollow::ResetStatics();
    game::GameMaster::ResetStatics();
    game::GameMaster::currentHp = 3;
    game::GameMaster::isSoundOn = 1;
    game::RegisterAll();
    rt.LoadProject();
    rt.AddSystem(std::make_unique<engine::PhysicsWorld>()).SetGravity(WF_Controlls::kStageGravity);
  }
  void TearDown() override {
    WF_Controlls::ResetStatics();
    CameraFollow::ResetStatics();
    game::GameMaster::ResetStatics();
  }

  void Ground(Vec2 lo, Vec2 hi) { game_test::GroundBox(rt, lo, hi); }
  // The hero standing at x on the ground at height y, and the stage camera on him, with bounds far away unless a
  // test sets them.
  void Start(float x, float y = 0) {
    hero = engine::Instantiate(rt.loader.Prefab("Wendlefox"), Vec3{x, y, 0}).GetComponent<WF_Controlls>();
    engine::GameObject& camObject = engine::Instantiate(rt.loader.Prefab("StageCamera"), Vec3{x, y, 0});
    cam = camObject.GetComponent<CameraFollow>();
    cam->minXAndY = {-1000, -1000};
    cam->maxXAndY = {1000, 1000};
    Steps(50);  // he settles on the ground, and the view on him
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Step() {
    rt.Frame(kStep);
    const CameraFollow::ViewBox v = cam->View();
    const bool inside = v.min.x >= cam->minXAndY.x - 10.001f && v.max.x <= cam->maxXAndY.x + 10.001f &&
                        v.min.y >= cam->minXAndY.y - 5.626f && v.max.y <= cam->TopBound() + 5.626f;
    if (!inside && !outOfBounds) ADD_FAILURE() << "the camera left its bounds at t " << rt.time.time;
    outOfBounds |= !inside;
  }
  // Steps until `done` holds, failing after `limit` steps.
  void StepUntil(const std::function<bool()>& done, int limit, const char* what) {
    int n = 0;
    for (; n < limit && !done(); ++n) Step();
    if (n == limit) ADD_FAILURE() << what << " did not happen in " << limit * kStep << " s";
  }
  Vec2 Feet() const { return hero->transform().position().xy(); }
  Vec2 CamAt() const { return cam->transform().position().xy(); }
  // How far the playfield's top (the band's bottom) is above the hero's head.
  float HeadRoom() const { return cam->Playfield().max.y - (Feet().y + kHeroHeight); }

  engine::Runtime rt;
  WF_Controlls* hero = nullptr;
  CameraFollow* cam = nullptr;
  bool outOfBounds = false;
};

TEST_F(CameraFramingTest, LooksAheadTheWayHeRunsAndHoldsThroughHisTurns) {
  Ground({-300, -1}, {300, 0});
  for (const float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir > 0 ? "running right" : "running left");
    Start(0);
    hero->MoveHori(dir);
    Steps(150);
    // Running, he sits about a third of the view from the edge behind him.
    auto behind = [&] { return dir > 0 ? Feet().x - cam->View().min.x : cam->View().max.x - Feet().x; };
    EXPECT_NEAR(behind(), 20.0f / 3, 0.7f);

    // Turning back and forth on the spot: the view does not swing round.
    float lo = CamAt().x, hi = lo;
    for (int i = 0; i < 12; ++i) {
      hero->MoveHori(i % 2 ? dir : -dir);
      for (int k = 0; k < 8; ++k) {
        Step();
        lo = std::min(lo, CamAt().x);
        hi = std::max(hi, CamAt().x);
      }
    }
    EXPECT_LT(hi - lo, 1.0f) << "the view swung while he turned on the spot";

    // Running the other way for good, the view turns, easing over the turn, and leads him that way.
    hero->MoveHori(-dir);
    float fastest = 0, last = CamAt().x;
    for (int i = 0; i < 150; ++i) {
      Step();
      fastest = std::max(fastest, std::fabs(CamAt().x - last) / kStep);
      last = CamAt().x;
    }
    EXPECT_NEAR(dir > 0 ? cam->View().max.x - Feet().x : Feet().x - cam->View().min.x, 20.0f / 3, 0.7f);
    EXPECT_LT(fastest, 25.0f) << "the turn is a sweep, not a jump";
    hero->MoveHori(0);
    for (engine::GameObject* go : {&hero->gameObject(), &cam->gameObject()}) engine::Destroy(go);
    rt.Frame(0);
  }
}

TEST_F(CameraFramingTest, StandsFlushAgainstItsBoundsWhileLookingAhead) {
  Ground({-300, -1}, {300, 0});
  Start(0);
  cam->minXAndY = {0, 5.625f};
  cam->maxXAndY = {40, 5.625f};
  hero->MoveHori(1);
  Steps(400);  // runs past the right bound
  EXPECT_FLOAT_EQ(CamAt().x, 40);
  EXPECT_FLOAT_EQ(CamAt().y, 5.625f) << "the view rests on its bottom bound";
  hero->MoveHori(-1);
  Steps(600);
  EXPECT_FLOAT_EQ(CamAt().x, 0);
}

// A ledge ten units on, and past it lower ground or a gap. Standing at the ledge, and at the moment he walks off
// it, the view shows where he lands; over a gap to ground at his own height it stays level.
TEST_F(CameraFramingTest, AtALedgeTheGroundBelowShowsBeforeHeLeavesIt) {
  struct Row {
    const char* what;
    float drop;       // of the ground past the ledge
    float gap;        // open pit between the ledge and that ground
    bool looksDown;
  };
  const Row rows[] = {
      {"a drop of 6", 6, 0, true},
      {"a drop of 2 already in view", 2, 0, false},
      {"a gap to ground at his height", 0, 4, false},
      {"a gap down to ground 5 below", 5, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ground({-300, -1}, {10, 0});
    Ground({10 + row.gap, -row.drop - 1}, {300, -row.drop});
    Start(0);
    const float restY = CamAt().y;
    hero->MoveHori(1);
    StepUntil([&] { return Feet().x > 9.2f; }, 200, "reaching the ledge");
    hero->MoveHori(0);
    Steps(60);
    const Vec2 landing{10 + row.gap + 1, -row.drop};
    EXPECT_TRUE(cam->Playfield().Contains(landing + Vec2{0, -0.5f})) << "the ground below shows";
    EXPECT_GT(HeadRoom(), 0) << "and he stays below the HUD band";
    if (!row.looksDown) {
      EXPECT_NEAR(CamAt().y, restY, 0.01f) << "no look-down where none is needed";
    }

    // Taking off: the view at the step he leaves the ground is what must show his landing.
    hero->MoveHori(1);
    if (row.gap > 0) hero->JumpButton(true);
    StepUntil([&] { return !hero->grounded; }, 30, "taking off");
    const CameraFollow::ViewBox takeOff = cam->Playfield();
    float lowestCam = CamAt().y;
    StepUntil([&] { return hero->grounded && Feet().x > 10 + row.gap; }, 200, "landing");
    EXPECT_TRUE(takeOff.Contains(Feet())) << "he lands at (" << Feet().x << ", " << Feet().y << ")";
    lowestCam = std::min(lowestCam, CamAt().y);
    hero->MoveHori(0);
    hero->JumpButton(false);
    if (!row.looksDown && row.drop == 0) {
      EXPECT_NEAR(lowestCam, restY, 0.01f) << "the jump over the gap dips";
    }
    for (engine::GameObject* go : {&hero->gameObject(), &cam->gameObject()}) engine::Destroy(go);
    rt.objects.ForEach([](engine::GameObject& go) {
      if (go.name() == "Tiles") engine::Destroy(&go);
    });
    rt.Frame(0);
  }
}

// A shaft twenty units deep: falling, the view reaches down ahead of him, so the bottom shows while he is still
// well above it.
TEST_F(CameraFramingTest, InAFallTheGroundShowsBeforeHeReachesIt) {
  Ground({-300, -1}, {10, 0});
  Ground({10, -21}, {300, -20});
  Start(0);
  hero->MoveHori(1);
  StepUntil([&] { return Feet().x > 11; }, 200, "walking off the ledge");
  hero->MoveHori(0);
  StepUntil([&] { return cam->Playfield().Contains({Feet().x, -20.5f}); }, 200, "the bottom showing");
  EXPECT_GT(Feet().y + 20, 5) << "the bottom showed only " << Feet().y + 20 << " units before he reached it";
  StepUntil([&] { return hero->grounded; }, 200, "landing");
  EXPECT_GT(HeadRoom(), 0);
  // Landed, the view settles on him from above: it does not dip past its rest and bounce back.
  float lowest = CamAt().y;
  for (int i = 0; i < 100; ++i) {
    Step();
    lowest = std::min(lowest, CamAt().y);
  }
  const float rest = -20 + cam->offset.y;
  EXPECT_NEAR(CamAt().y, rest, 0.05f) << "back at rest on the new ground";
  EXPECT_GT(lowest, rest - 0.1f) << "the view dipped below its rest";
}

// In the air: a full jump leaves the view still, so the ground he left stays where it was; a higher rise (the air
// jump at the top) takes the view up once he is airRise above his ground, with his head below the HUD band, and
// back down to rest when he lands.
TEST_F(CameraFramingTest, AJumpLeavesTheViewStillAndAHigherRiseTakesItUp) {
  struct Row {
    const char* what;
    bool airJump;
    float rises;  // the least the view rises
  };
  const Row rows[] = {{"a full jump", false, 0}, {"with the air jump at its top", true, 2.5f}};
  Ground({-300, -1}, {300, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Start(0);
    const float restY = CamAt().y;
    hero->JumpButton(true);
    Steps(2);
    float highest = restY, tightest = HeadRoom(), apex = 0;
    if (row.airJump) {
      hero->JumpButton(false);
      StepUntil([&] { return hero->rb2d->velocity().y <= 0; }, 100, "the top of the jump");
      hero->JumpButton(true);
      Steps(2);
    }
    StepUntil(
        [&] {
          highest = std::max(highest, CamAt().y);
          tightest = std::min(tightest, HeadRoom());
          apex = std::max(apex, Feet().y);
          return hero->grounded && hero->rb2d->velocity().y <= 0;
        },
        200, "landing");
    hero->JumpButton(false);
    EXPECT_GT(apex, row.airJump ? 6 : 3.3f) << "the jump itself";
    if (row.rises == 0) {
      EXPECT_NEAR(highest, restY, 1e-3f) << "the view bobbed up";
    } else {
      EXPECT_GT(highest - restY, row.rises);
    }
    EXPECT_GE(tightest, cam->safeTop - 0.05f) << "his head went under the HUD band";
    Steps(60);
    EXPECT_NEAR(CamAt().y, restY, 0.02f) << "back at rest";
    for (engine::GameObject* go : {&hero->gameObject(), &cam->gameObject()}) engine::Destroy(go);
    rt.Frame(0);
  }
}

// The same run (off a ledge, a landing, a turn, a jump) at 30, 60 and 144 frames a second: at the same moments of
// game time the drawn view is the same.
TEST_F(CameraFramingTest, TheViewIsTheSameAtAnyFrameRate) {
  Ground({-300, -1}, {10, 0});
  Ground({10, -9}, {300, -8});
  struct Event {
    float at;
    std::function<void(WF_Controlls&)> act;
  };
  const std::vector<Event> script = {
      {0.5f, [](WF_Controlls& h) { h.MoveHori(1); }},   {2.5f, [](WF_Controlls& h) { h.MoveHori(-1); }},
      {3.0f, [](WF_Controlls& h) { h.JumpButton(true); }}, {3.5f, [](WF_Controlls& h) { h.JumpButton(false); }},
      {4.0f, [](WF_Controlls& h) { h.MoveHori(0); }}};
  std::vector<std::vector<Vec2>> views;
  for (const float fps : {60.0f, 30.0f, 144.0f}) {
    Start(0);
    const float frame = 1.0f / fps;
    const double start = rt.time.time;
    std::vector<Vec2> seen;
    size_t next = 0;
    for (int i = 1; i <= static_cast<int>(fps * 5); ++i) {
      rt.Frame(frame);
      const double t = rt.time.time - start;
      while (next < script.size() && t + 1e-4 >= script[next].at) script[next++].act(*hero);
      if (i % static_cast<int>(fps / 6) == 0) seen.push_back(engine::Camera::Main()->View().center);
    }
    views.push_back(seen);
    // Put away, not destroyed: the next run's hero and camera take new places in the update order, as these did.
    for (engine::GameObject* go : {&hero->gameObject(), &cam->gameObject()}) go->SetActive(false);
  }
  ASSERT_EQ(views[0].size(), 30u);
  for (size_t r = 1; r < views.size(); ++r)
    for (size_t k = 0; k < views[0].size(); ++k) {
      EXPECT_NEAR(views[r][k].x, views[0][k].x, 0.05f) << (r == 1 ? "30" : "144") << " fps at " << (k + 1) / 6.0f;
      EXPECT_NEAR(views[r][k].y, views[0][k].y, 0.05f) << (r == 1 ? "30" : "144") << " fps at " << (k + 1) / 6.0f;
    }
}

}  // namespace
