// The camera's view: scale, world <-> screen both ways, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace {

using engine::Vec2;

// Checks how world points map to a 640x360 logical screen and back, then which camera counts as
// the main one. The first tests use a bare CameraView; the later ones create camera objects in a
// Runtime and ask the component, whose view follows its object's transform. The default view fits
// 11.25 units into 360 pixels, which gives the 32 pixels per unit.
TEST(CameraViewTest, DefaultViewShowsTwentyByElevenAndAQuarterUnits) {
  engine::CameraView view;
  EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 32);
  EXPECT_FLOAT_EQ(view.WorldMax().x - view.WorldMin().x, 20);
  EXPECT_FLOAT_EQ(view.WorldMax().y - view.WorldMin().y, 11.25f);
  EXPECT_EQ(view.WorldToScreen({0, 0}), (Vec2{320, 180}));
  EXPECT_EQ(view.WorldToScreen(view.WorldMin()), (Vec2{0, 360}));  // y up in the world, down on screen
}

TEST(CameraViewTest, WorldToScreenAndBack) {
  struct Case {
    Vec2 center;
    float size;
    Vec2 world;
  };
  const Case cases[] = {
      {{0, 0}, 5.625f, {0, 0}},         {{0, 0}, 5.625f, {-10, 5.625f}}, {{103.25f, 7.5f}, 5.625f, {99.9f, 2.01f}},
      {{-4, -3}, 2.0f, {-4.5f, -1.0f}}, {{12, 40}, 20.0f, {30, 10}},
  };
  for (const Case& c : cases) {
    engine::CameraView view{c.center, c.size};
    Vec2 screen = view.WorldToScreen(c.world);
    Vec2 back = view.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    // The drawing position is the exact one rounded to a whole pixel.
    Vec2 pixel = view.WorldToPixel(c.world);
    // Rounding to the nearest pixel moves a point by at most half a pixel; the extra 1e-3 absorbs
    // float error.
    EXPECT_NEAR(pixel.x, screen.x, 0.5f + 1e-3f);
    EXPECT_NEAR(pixel.y, screen.y, 0.5f + 1e-3f);
    EXPECT_EQ(pixel.x, std::floor(pixel.x));
  }
}

TEST(CameraTest, MainCameraIsTheTaggedOneElseTheFirstActive) {
  engine::Runtime rt;
  // With no camera in the runtime the answer is null, so callers must be ready for it.
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto add = [&](const char* name) -> engine::Camera& { return rt.objects.Create(name).AddComponent<engine::Camera>(); };
  engine::Camera& first = add("first");
  engine::Camera& second = add("second");
  EXPECT_EQ(engine::Camera::Main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), &second);
  first.gameObject().SetActive(true);
  engine::Camera& tagged = add("tagged");
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::Main(), &tagged);
  // Disabling the component alone is enough to lose the role, even though the object stays active
  // and tagged.
  tagged.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &first);
}

TEST(CameraTest, ScreenPointsFollowTheCameraObject) {
  engine::Runtime rt;
  auto& go = rt.objects.Create("Main Camera");
  auto& cam = go.AddComponent<engine::Camera>();
  go.transform().SetPosition(engine::Vec3{10, 4, -10});
  EXPECT_EQ(cam.WorldToScreenPoint(engine::Vec3{10, 4, 3}), (Vec2{320, 180}));
  // The corner lies 320 / 32 = 10 units left of the camera and 180 / 32 = 5.625 above it: 10 - 10
  // = 0 and 4 + 5.625 = 9.625.
  EXPECT_EQ(cam.ScreenToWorldPoint({0, 0}), (Vec2{0, 9.625f}));
}

}  // namespace
