// The stage camera: bounds with the vertical margin, constant-rate follow, the hand-over to a point of interest,
// the shake in game time, and the parallax of the background layers.
#include "game/camera/camera_follow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/camera/hud_band.h"

namespace {

using engine::Vec3;
using game::CameraFollow;

constexpr float kStep = 0.02f;  // one real frame of this length runs exactly one physics step at time scale 1
// A 1/60 s frame is shorter than the 0.02 s physics step, so not every such frame runs one; it
// serves where frames or time are counted, and kStep where distance per step matters.
constexpr float kFrame = 1.0f / 60;

class CameraFollowTest : public ::testing::Test {
 protected:
  // The focus flag and the shake values are static and outlive the runtime of a test, so they are
  // reset on both sides: a test neither inherits them nor leaves them set for the next.
  void SetUp() override { CameraFollow::ResetStatics(); }
  void TearDown() override { CameraFollow::ResetStatics(); }

  // A hero at `heroPos` and a camera at `camPos` with wide bounds and no follow, unless a test sets them.
  CameraFollow& Make(Vec3 camPos, Vec3 heroPos) {
    // Nothing here hands the hero to the camera; the component finds him itself, as the focus test
    // shows when it reads him back from tmpPlayer.
    hero = &engine::CreateObject("Wendlefox");
    hero->transform().SetPosition(heroPos);
    engine::GameObject& camObject = engine::CreateObject("Main Camera");
    camObject.transform().SetPosition(camPos);
    CameraFollow& cam = camObject.AddComponent<CameraFollow>();
    // Bounds this wide never clamp the small moves in these tests, so a test of the bounds has to
    // narrow them after Make.
    cam.minXAndY = {-100, -100};
    cam.maxXAndY = {100, 100};
    return cam;
  }
  static Vec3 Pos(const CameraFollow& cam) { return cam.transform().position(); }

  engine::Runtime rt;
  // Points at the hero of the latest Make. A test that calls Make in a loop has to destroy this
  // one first, or the old hero stays in the world under the same name.
  engine::GameObject* hero = nullptr;
};

TEST_F(CameraFollowTest, HorizontalBoundHoldsOnlyBeyondTheVerticalMargin) {
  struct Row {
    const char* what;
    float heroY;  // the camera stands at y 0, x 10, outside the x bounds [-5, 5]
    float expectX;
  };
  // The margin compares strictly: a height difference of exactly 1.0 still leaves the camera at x
  // 10, and only a larger one, up or down, pulls it to the bound at 5.
  const Row rows[] = {
      {"hero level with the camera", 0.0f, 10.0f},
      {"hero just inside the margin", 0.9f, 10.0f},
      {"hero exactly at the margin", 1.0f, 10.0f},
      {"hero above the margin", 1.5f, 5.0f},
      {"hero below the margin", -3.0f, 5.0f},
  };
  for (const Row& row : rows) {
    // The hero shares the camera's x of 10 and the follow rate is left unset, so a change in x can
    // come from the bound alone.
    CameraFollow& cam = Make({10, 0, -10}, {10, row.heroY, 0});
    cam.minXAndY = {-5, -4};
    cam.maxXAndY = {5, 4};
    rt.Frame(kStep);
    EXPECT_FLOAT_EQ(Pos(cam).x, row.expectX) << row.what;
    EXPECT_FLOAT_EQ(Pos(cam).z, -10) << row.what;
    // The zero-length frame lets the engine finish the destroys without game time passing, so the
    // next row starts with one hero and one camera.
    engine::Destroy(&cam.gameObject());
    engine::Destroy(hero);
    rt.Frame(0);
  }
}

// The top bound is the view's top at the map's top, raised by the HUD band: up there the band covers only what lies
// above the map.
TEST_F(CameraFollowTest, VerticalBoundAlwaysHoldsWithTheTopRaisedByTheHudBand) {
  for (const float y : {9.0f, -9.0f}) {
    CameraFollow& cam = Make({0, y, 0}, {0, y, 0});
    cam.minXAndY = {-5, -4};
    cam.maxXAndY = {5, 4};
    rt.Frame(kStep);
    EXPECT_FLOAT_EQ(Pos(cam).y, y > 0 ? 4 + game::kHudBand : -4);
    engine::Destroy(&cam.gameObject());
    engine::Destroy(hero);
    rt.Frame(0);
  }
}

// The stage's start: the camera is on the hero at once, looking ahead of him, at its depth.
TEST_F(CameraFollowTest, TakesUpTheHeroAtOnceLookingAheadOfHim) {
  CameraFollow& cam = Make({0, 0, -10}, {3, 4, 0});
  cam.offset = {0, 0, -10};
  cam.posDamping = 10;
  rt.Frame(kStep);
  EXPECT_EQ(Pos(cam), Vec3(3 + cam.lookAhead, 4, -10));
}

TEST_F(CameraFollowTest, ZeroDampingNeverMovesTowardTheHero) {
  // posDamping keeps its default here, and that default has to mean no follow: the other tests
  // that call Make without setting it rely on a camera that stays put.
  CameraFollow& cam = Make({0, 0, 0}, {6, 2, 0});
  for (int i = 0; i < 100; ++i) rt.Frame(kFrame);
  EXPECT_EQ(Pos(cam), Vec3(0, 0, 0));
}

TEST_F(CameraFollowTest, FocusTravelsAtTheSwitchRateAndReturns) {
  CameraFollow::switchedFocus = true;
  CameraFollow& cam = Make({0, 0, 0}, {0, 0, 0});
  EXPECT_FALSE(CameraFollow::switchedFocus) << "a new camera clears the flag";
  cam.lookAhead = 0;
  cam.posDamping = 1;
  cam.camSwitchDamping = 50;  // 1 unit per step
  rt.Frame(kStep);
  ASSERT_TRUE(cam.followingPlayer);

  engine::GameObject& door = engine::CreateObject("Door");
  door.transform().SetPosition(Vec3{10, 0, 0});
  engine::LogCapture log;
  cam.SwitchFocus(&door);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"cam switched"});
  EXPECT_TRUE(CameraFollow::switchedFocus);
  EXPECT_FALSE(cam.followingPlayer);
  EXPECT_EQ(cam.tmpPlayer.Get(), hero);
  rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 1, 1e-5f) << "travels at camSwitchDamping";
  for (int i = 0; i < 20; ++i) rt.Frame(kStep);
  EXPECT_EQ(Pos(cam).x, 10);
  EXPECT_TRUE(cam.switching) << "arriving while not following the hero keeps the travel rate";

  log.Clear();
  cam.SwitchBack();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"cam switched back"});
  EXPECT_EQ(cam.player.Get(), hero);
  EXPECT_TRUE(CameraFollow::switchedFocus) << "switching back changes no flag";
  CameraFollow::switchedFocus = false;
  cam.followingPlayer = true;
  rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 9, 1e-5f) << "returns at camSwitchDamping";
  for (int i = 0; i < 12; ++i) rt.Frame(kStep);
  EXPECT_EQ(Pos(cam).x, 0);
  EXPECT_FALSE(cam.switching) << "sitting on the hero while following ends the travel";
  hero->transform().SetPosition(Vec3{2, 0, 0});
  rt.Frame(kStep);
  EXPECT_GT(Pos(cam).x, 0) << "back to following him";
  EXPECT_LT(Pos(cam).x, 0.2f) << "easing";
  for (int i = 0; i < 50; ++i) rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 2 - cam.deadZone, 1e-4f) << "until he is inside the dead zone, not beyond";
}

TEST_F(CameraFollowTest, ShakeCountsGameTime) {
  struct Row {
    const char* what;
    float duration;
    float timeScale;
    int shakenFrames;  // frames of 1/60 s in which the camera moved
  };
  // A frame shakes while the timer is not yet below zero, and then takes its game time off. 0.161
  // s at 1/60 s a frame gives 10 frames; at time scale 0.3 a frame takes only 0.005 s off, which
  // gives 33. A duration of 0 passes the check once.
  const Row rows[] = {
      {"zero duration still shakes one frame", 0.0f, 1.0f, 1},
      {"normal time", 0.161f, 1.0f, 10},
      {"slowed to 0.3 lasts longer", 0.161f, 0.3f, 33},
      {"stopped time waits", 0.161f, 0.0f, 0},
  };
  for (const Row& row : rows) {
    // The row before may leave shake time on the static timer, so it is cleared before the new
    // camera runs its first frame.
    CameraFollow::ResetStatics();
    CameraFollow& cam = Make({0, 0, 0}, {0, 0, 0});
    rt.time.timeScale = 1;
    rt.Frame(kFrame);  // the start-up shake of radius 0 runs and leaves the timer negative
    ASSERT_LT(CameraFollow::shakeTimer, 0) << row.what;
    CameraFollow::ShakeCamera(0.2f, row.duration);
    rt.time.timeScale = row.timeScale;
    int shaken = 0;
    for (int i = 0; i < 60; ++i) {
      const Vec3 before = Pos(cam);
      rt.Frame(kFrame);
      const Vec3 moved = Pos(cam) - before;
      if (moved.SqrMagnitude() > 0) ++shaken;
      // The follow rate is zero, so the whole movement between two frames comes from the shake; it
      // stays within the radius of 0.2 and leaves z, the camera's depth, alone.
      EXPECT_LE(moved.xy().Magnitude(), 0.2f + 1e-6f) << row.what;
      EXPECT_EQ(moved.z, 0) << row.what;
    }
    EXPECT_EQ(shaken, row.shakenFrames) << row.what;
    rt.time.timeScale = 1;
    engine::Destroy(&cam.gameObject());
    engine::Destroy(hero);
    rt.Frame(0);
  }
}

TEST_F(CameraFollowTest, TheShakeLeavesTheGamesRandomNumbersAsTheyWere) {
  CameraFollow& cam = Make({0, 0, 0}, {0, 0, 0});
  engine::RandomSource untouched(1);  // the runtime's seed
  CameraFollow::ShakeCamera(0.2f, 0.5f);
  int shaken = 0;
  for (int i = 0; i < 20; ++i) {
    const Vec3 before = Pos(cam);
    rt.Frame(kFrame);
    shaken += (Pos(cam) - before).SqrMagnitude() > 0;
  }
  ASSERT_GT(shaken, 10) << "it shook";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

// The second shake is both weaker and shorter, which rules out keeping the larger values or adding
// them up. No camera is needed, since the shake state is static.
TEST_F(CameraFollowTest, NewShakeReplacesTheRunningOne) {
  CameraFollow::ShakeCamera(0.2f, 1.15f);
  CameraFollow::ShakeCamera(0.15f, 0.2f);
  EXPECT_EQ(CameraFollow::shakeAmount, 0.15f);
  EXPECT_EQ(CameraFollow::shakeTimer, 0.2f);
}

// A layer eases toward the whole shift its depth gives, by the same share per second at any frame rate.
TEST_F(CameraFollowTest, ParallaxShiftsLayersByTheirDepthAtAnyFrameRate) {
  struct Row {
    const char* what;
    float layerZ;
    float paraSmooth;
    float expectDx;  // in the end, after the camera moved +1 in x
  };
  // The final shift is the camera's move times minus the layer's z: for a move of +1, z -0.5 gives
  // +0.5 and z 0.35 gives -0.35.
  const Row rows[] = {
      {"half depth", -0.5f, 12.0f, 0.5f},
      {"depth -1 moves with the camera", -1.0f, 12.0f, 1.0f},
      {"depth 0 stays", 0.0f, 12.0f, 0.0f},
      {"no smoothing stays", -0.5f, 0.0f, 0.0f},
      {"positive depth moves against the camera", 0.35f, 12.0f, -0.35f},
  };
  for (const Row& row : rows) {
    float afterATwelfth[2] = {};
    const float rates[] = {60, 144};
    for (int r = 0; r < 2; ++r) {
      const float frame = 1.0f / rates[r];
      CameraFollow& cam = Make({0, 0, -10}, {0, 0, 0});
      engine::GameObject& layer = engine::CreateObject("Hills");
      layer.transform().SetPosition(Vec3{2, 3, row.layerZ});
      cam.paraBg = {engine::ObjectRef(&layer)};
      cam.paraSmooth = row.paraSmooth;
      // The first frame has to run before the camera is moved: it records the layer's depth as its
      // scale, and the later move is measured from where the camera stood then.
      rt.Frame(frame);
      ASSERT_EQ(cam.parallaxScale, std::vector<float>{row.layerZ}) << row.what;
      cam.transform().SetPosition(Vec3{1, 0, -10});
      // A twelfth of a second is 5 frames at 60 fps and 12 at 144, both whole numbers, so the two
      // samples are taken at the same moment.
      for (int i = 0; i < rates[r] / 12; ++i) rt.Frame(frame);
      afterATwelfth[r] = layer.transform().position().x - 2;
      for (int i = 0; i < 3 * rates[r]; ++i) rt.Frame(frame);
      const Vec3 p = layer.transform().position();
      EXPECT_NEAR(p.x, 2 + row.expectDx, 1e-3f) << row.what << " at " << rates[r] << " fps";
      EXPECT_EQ(p.y, 3) << row.what;
      EXPECT_EQ(p.z, row.layerZ) << row.what;
      for (engine::GameObject* go : {&cam.gameObject(), hero, &layer}) engine::Destroy(go);
      rt.Frame(0);
    }
    EXPECT_NEAR(afterATwelfth[0], afterATwelfth[1], 1e-3f) << row.what << ": the same ease at 60 and 144 fps";
    // Rows that end with no shift are left out, as the share would divide by zero. For the others,
    // smoothing 12 over 1/12 s covers 1 - e^-1, about 0.632 of the way, so the layer at z -0.5
    // stands near 0.316.
    if (row.expectDx != 0 && row.paraSmooth > 0) {
      EXPECT_NEAR(afterATwelfth[0] / row.expectDx, 1 - std::exp(-row.paraSmooth / 12), 0.01f) << row.what;
    }
  }
}

// The stage camera as the StageCamera template sets it up: a view 11.25 units high, resting 2.5 units over the
// hero's feet, easing at most 14 units/s.
class StageCameraTest : public CameraFollowTest {
 protected:
  CameraFollow& MakeStageCamera(Vec3 heroPos) {
    CameraFollow& cam = Make(heroPos + Vec3{0, 2.5f, 0}, heroPos);
    cam.gameObject().AddComponent<engine::Camera>().orthographicSize = kHalfHeight;
    cam.offset = {0, 2.5f, 0};
    cam.posDamping = 14;
    cam.camSwitchDamping = 9;
    cam.yMargin = 0.8f;
    return cam;
  }
  // How far the hero's feet are outside the safe frame of the view (0 inside).
  float OutsideSafeFrame(const CameraFollow& cam) const {
    const Vec3 c = Pos(cam), f = hero->transform().position();
    const float halfW = kHalfHeight * 16 / 9;
    float out = std::max(0.0f, std::fabs(f.x - c.x) - (halfW - cam.safeMargin.x) - 1e-4f);
    out = std::max(out, (c.y - kHalfHeight + cam.safeMargin.y) - f.y - 1e-4f);
    out = std::max(out, f.y + 1.4f - (c.y + kHalfHeight - cam.safeTop) - 1e-4f);
    return out;
  }
  static constexpr float kHalfHeight = 5.625f;
};

TEST_F(StageCameraTest, TheHeroNeverLeavesTheSafeFrame) {
  struct Row {
    const char* what;
    Vec3 velocity;  // the hero's, units per second, for two seconds
  };
  const Row rows[] = {{"a fast fall", {0, -40, 0}}, {"a fast rise", {0, 30, 0}}, {"a dash", {40, 0, 0}},
                      {"a fall on the run", {10.5f, -25, 0}}};
  for (const Row& row : rows) {
    CameraFollow& cam = MakeStageCamera({0, 0, 0});
    rt.Frame(kStep);
    float worst = 0, largestMove = 0;
    for (int i = 0; i < 100; ++i) {
      const Vec3 before = Pos(cam);
      hero->transform().Translate(row.velocity * kStep);
      rt.Frame(kStep);
      worst = std::max(worst, OutsideSafeFrame(cam));
      largestMove = std::max(largestMove, (Pos(cam) - before).Magnitude());
    }
    EXPECT_EQ(worst, 0) << row.what;
    // As fast as he moves, and what the view eases (the look-down in a fall) at most posDamping on top of that.
    EXPECT_LE(largestMove, (row.velocity.Magnitude() + cam.posDamping) * kStep + 1e-3f)
        << row.what << ": never a jump of the view";
    engine::Destroy(&cam.gameObject());
    engine::Destroy(hero);
    rt.Frame(0);
  }
}

TEST_F(StageCameraTest, NoSnapAtTheBoundsWhenTheHeroJumps) {
  CameraFollow& cam = MakeStageCamera({0, 0, 0});
  cam.minXAndY = {0, 1.2f};
  cam.maxXAndY = {20, 50};
  // The hero runs up to the stage's right end, past where the camera may go, then jumps high.
  for (int i = 0; i < 200; ++i) {
    // 0.21 units a step is a run of 10.5 units/s; the hero reaches 28 after about 134 steps and
    // then waits there, 8 units past the camera's bound.
    hero->transform().SetPosition(Vec3{std::min(28.0f, i * 0.21f), 0, 0});
    rt.Frame(kStep);
  }
  EXPECT_FLOAT_EQ(Pos(cam).x, 20) << "the camera stops at its bound";
  float largestX = 0;
  for (int i = 0; i < 50; ++i) {
    const float before = Pos(cam).x;
    hero->transform().Translate(Vec3{0, 0.25f, 0});
    rt.Frame(kStep);
    largestX = std::max(largestX, std::fabs(Pos(cam).x - before));
  }
  // Whether the x bound applies depends on the hero's height relative to the camera, which a jump
  // changes. That may move x by no more than one normal follow step, 14 * 0.02 = 0.28.
  EXPECT_LE(largestX, 14 * kStep + 1e-4f);
}

TEST_F(StageCameraTest, ComesBackFromAPointOfInterestFasterThanTheHeroRuns) {
  CameraFollow& cam = MakeStageCamera({0, 0, 0});
  rt.Frame(kStep);
  engine::GameObject& door = engine::CreateObject("Door");
  door.transform().SetPosition(Vec3{-30, 0, 0});
  cam.SwitchFocus(&door);
  // 30 units at the switch rate of 9 take about 167 steps. The hero is far outside the view by
  // then, and the safe frame must not pull the camera off the door.
  for (int i = 0; i < 300; ++i) rt.Frame(kStep);
  ASSERT_NEAR(Pos(cam).x, -30, 1e-3f);
  cam.SwitchBack();
  CameraFollow::switchedFocus = false;
  cam.followingPlayer = true;
  // The hero runs away at full speed; within a second and a half the camera has him in the safe frame again.
  int frames = 0;
  // He starts 30 units away and runs at 10.5, faster than the switch rate of 9, so the camera
  // could not catch him at that rate alone. The limit of 300 frames ends the loop if it never
  // does.
  for (; frames < 300 && OutsideSafeFrame(cam) > 0; ++frames) {
    hero->transform().Translate(Vec3{10.5f * kStep, 0, 0});
    rt.Frame(kStep);
  }
  EXPECT_LE(frames * kStep, 1.5f);
  for (int i = 0; i < 100; ++i) {
    hero->transform().Translate(Vec3{10.5f * kStep, 0, 0});
    rt.Frame(kStep);
  }
  EXPECT_EQ(OutsideSafeFrame(cam), 0);
  EXPECT_FALSE(cam.switching) << "and follows at its usual rate";
}

TEST_F(StageCameraTest, ARespawnFarAwayPutsTheCameraOnTheHeroAtOnce) {
  CameraFollow& cam = MakeStageCamera({80, 3, 0});
  cam.minXAndY = {0, 0};
  cam.maxXAndY = {200, 50};
  engine::GameObject& layer = engine::CreateObject("Hills");
  cam.paraBg = {engine::ObjectRef(&layer)};
  layer.transform().SetPosition(Vec3{0, 0, 0.35f});
  cam.paraSmooth = 12;
  for (int i = 0; i < 10; ++i) rt.Frame(kStep);
  hero->transform().SetPosition(Vec3{12, 5, 0});  // back at a spawn point
  rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 12 + cam.lookAhead, 1e-4f);
  EXPECT_NEAR(Pos(cam).y, 7.5f, 1e-4f);
  EXPECT_NEAR(layer.transform().position().x, 0.35f * (80 - 12 - cam.lookAhead), 1e-3f)
      << "the layers are in place at once too";
}

TEST_F(CameraFollowTest, MissingHeroLeavesTheCameraInBounds) {
  engine::GameObject& camObject = engine::CreateObject("Main Camera");
  camObject.transform().SetPosition(Vec3{0, 9, 0});
  CameraFollow& cam = camObject.AddComponent<CameraFollow>();
  cam.maxXAndY = {10, 5};
  cam.posDamping = 5;
  rt.Frame(kStep);
  EXPECT_EQ(Pos(cam), Vec3(0, 5 + game::kHudBand, 0));
}

}  // namespace
