// The stage camera: bounds with the vertical margin, constant-rate follow, the hand-over to a point of interest,
// the shake in game time, and the parallax of the background layers.
#include "game/camera/camera_follow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace {

using engine::Vec3;
using game::CameraFollow;

constexpr float kStep = 0.02f;  // one real frame of this length runs exactly one physics step at time scale 1
constexpr float kFrame = 1.0f / 60;

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override { CameraFollow::ResetStatics(); }
  void TearDown() override { CameraFollow::ResetStatics(); }

  // A hero at `heroPos` and a camera at `camPos` with wide bounds and no follow, unless a test sets them.
  CameraFollow& Make(Vec3 camPos, Vec3 heroPos) {
    hero = &engine::CreateObject("Wendlefox");
    hero->transform().SetPosition(heroPos);
    engine::GameObject& camObject = engine::CreateObject("Main Camera");
    camObject.transform().SetPosition(camPos);
    CameraFollow& cam = camObject.AddComponent<CameraFollow>();
    cam.minXAndY = {-100, -100};
    cam.maxXAndY = {100, 100};
    return cam;
  }
  static Vec3 Pos(const CameraFollow& cam) { return cam.transform().position(); }

  engine::Runtime rt;
  engine::GameObject* hero = nullptr;
};

TEST_F(CameraFollowTest, HorizontalBoundHoldsOnlyBeyondTheVerticalMargin) {
  struct Row {
    const char* what;
    float heroY;  // the camera stands at y 0, x 10, outside the x bounds [-5, 5]
    float expectX;
  };
  const Row rows[] = {
      {"hero level with the camera", 0.0f, 10.0f},
      {"hero just inside the margin", 0.9f, 10.0f},
      {"hero exactly at the margin", 1.0f, 10.0f},
      {"hero above the margin", 1.5f, 5.0f},
      {"hero below the margin", -3.0f, 5.0f},
  };
  for (const Row& row : rows) {
    CameraFollow& cam = Make({10, 0, -10}, {10, row.heroY, 0});
    cam.minXAndY = {-5, -4};
    cam.maxXAndY = {5, 4};
    rt.Frame(kStep);
    EXPECT_FLOAT_EQ(Pos(cam).x, row.expectX) << row.what;
    EXPECT_FLOAT_EQ(Pos(cam).z, -10) << row.what;
    engine::Destroy(&cam.gameObject());
    engine::Destroy(hero);
    rt.Frame(0);
  }
}

TEST_F(CameraFollowTest, VerticalBoundAlwaysHolds) {
  CameraFollow& cam = Make({0, 9, 0}, {0, 9, 0});
  cam.minXAndY = {-5, -4};
  cam.maxXAndY = {5, 4};
  rt.Frame(kStep);
  EXPECT_FLOAT_EQ(Pos(cam).y, 4);
}

TEST_F(CameraFollowTest, MovesTowardTheTargetAtItsRateAndLandsOnIt) {
  CameraFollow& cam = Make({0, 0, -10}, {3, 4, 0});
  cam.offset = {0, 0, -10};
  cam.posDamping = 10;  // 0.2 units per step; the target is 5 units away
  rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 0.12f, 1e-5f);
  EXPECT_NEAR(Pos(cam).y, 0.16f, 1e-5f);
  for (int i = 0; i < 30; ++i) rt.Frame(kStep);
  EXPECT_EQ(Pos(cam), Vec3(3, 4, -10)) << "the move lands exactly on the target";
}

TEST_F(CameraFollowTest, ZeroDampingNeverMovesTowardTheHero) {
  CameraFollow& cam = Make({0, 0, 0}, {6, 2, 0});
  for (int i = 0; i < 100; ++i) rt.Frame(kFrame);
  EXPECT_EQ(Pos(cam), Vec3(0, 0, 0));
}

TEST_F(CameraFollowTest, FocusTravelsAtTheSwitchRateAndReturns) {
  CameraFollow::switchedFocus = true;
  CameraFollow& cam = Make({0, 0, 0}, {0, 0, 0});
  EXPECT_FALSE(CameraFollow::switchedFocus) << "a new camera clears the flag";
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
  hero->transform().SetPosition(Vec3{5, 0, 0});
  rt.Frame(kStep);
  EXPECT_NEAR(Pos(cam).x, 0.02f, 1e-5f) << "back to posDamping";
}

TEST_F(CameraFollowTest, ShakeCountsGameTime) {
  struct Row {
    const char* what;
    float duration;
    float timeScale;
    int shakenFrames;  // frames of 1/60 s in which the camera moved
  };
  const Row rows[] = {
      {"zero duration still shakes one frame", 0.0f, 1.0f, 1},
      {"normal time", 0.161f, 1.0f, 10},
      {"slowed to 0.3 lasts longer", 0.161f, 0.3f, 33},
      {"stopped time waits", 0.161f, 0.0f, 0},
  };
  for (const Row& row : rows) {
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

TEST_F(CameraFollowTest, NewShakeReplacesTheRunningOne) {
  CameraFollow::ShakeCamera(0.2f, 1.15f);
  CameraFollow::ShakeCamera(0.15f, 0.2f);
  EXPECT_EQ(CameraFollow::shakeAmount, 0.15f);
  EXPECT_EQ(CameraFollow::shakeTimer, 0.2f);
}

TEST_F(CameraFollowTest, ParallaxShiftsLayersByTheirDepthWithSmoothing) {
  struct Row {
    const char* what;
    float layerZ;
    float paraSmooth;
    float expectDx;  // after the camera moved +1 in x over one frame of 1/60 s
  };
  const Row rows[] = {
      {"half depth, half smoothing", -0.5f, 30.0f, 0.25f},
      {"half depth, smoothing saturates at 1", -0.5f, 600.0f, 0.5f},
      {"depth -1 moves with the camera", -1.0f, 60.0f, 1.0f},
      {"depth 0 stays", 0.0f, 60.0f, 0.0f},
      {"no smoothing stays", -0.5f, 0.0f, 0.0f},
      {"positive depth moves against the camera", 0.5f, 60.0f, -0.5f},
  };
  for (const Row& row : rows) {
    CameraFollow& cam = Make({0, 0, -10}, {0, 0, 0});
    engine::GameObject& layer = engine::CreateObject("Hills");
    layer.transform().SetPosition(Vec3{2, 3, row.layerZ});
    cam.paraBg = {engine::ObjectRef(&layer)};
    cam.paraSmooth = row.paraSmooth;
    rt.Frame(kFrame);
    ASSERT_EQ(cam.parallaxScale, std::vector<float>{row.layerZ}) << row.what;
    cam.transform().SetPosition(Vec3{1, 0, -10});
    rt.Frame(kFrame);
    const Vec3 p = layer.transform().position();
    EXPECT_NEAR(p.x, 2 + row.expectDx, 1e-5f) << row.what;
    EXPECT_EQ(p.y, 3) << row.what;
    EXPECT_EQ(p.z, row.layerZ) << row.what;
    rt.Frame(kFrame);
    EXPECT_NEAR(layer.transform().position().x, 2 + row.expectDx, 1e-5f) << row.what << ": a still camera";
    for (engine::GameObject* go : {&cam.gameObject(), hero, &layer}) engine::Destroy(go);
    rt.Frame(0);
  }
}

TEST_F(CameraFollowTest, MissingHeroLeavesTheCameraInBounds) {
  engine::GameObject& camObject = engine::CreateObject("Main Camera");
  camObject.transform().SetPosition(Vec3{0, 7, 0});
  CameraFollow& cam = camObject.AddComponent<CameraFollow>();
  cam.maxXAndY = {10, 5};
  cam.posDamping = 5;
  rt.Frame(kStep);
  EXPECT_EQ(Pos(cam), Vec3(0, 5, 0));
}

}  // namespace
