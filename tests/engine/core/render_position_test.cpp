// Drawing between physics steps: what moves in the 50 Hz steps is drawn part of the way through the last step, so
// a 60 Hz picture moves by the same amount every frame; what moves otherwise is drawn where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace {

using engine::Vec3;

// Moves its object by `perStep` in every fixed step, or by `perFrame` in every update.
struct Mover : engine::Behaviour {
  Vec3 perStep{}, perFrame{};
  void FixedUpdate() override { transform().Translate(perStep); }
  void Update() override {
    if (perFrame.SqrMagnitude() > 0) transform().Translate(perFrame);
  }
};

constexpr float kFrame = 1.0f / 60;

TEST(RenderPositionTest, StepMotionIsDrawnEvenlyAtSixtyFrames) {
  struct Row {
    const char* what;
    Vec3 perStep, perFrame;
    float frameMove;  // drawn x per 1/60 s frame, after the first frames
  };
  const Row rows[] = {
      {"moved in the physics steps: 1 unit per 0.02 s", {1, 0, 0}, {}, 50.0f / 60},
      {"moved in the updates: drawn where it is", {}, {0.5f, 0, 0}, 0.5f},
      {"still", {}, {}, 0},
  };
  for (const Row& row : rows) {
    engine::Runtime rt;
    engine::GameObject& go = engine::CreateObject("mover");
    Mover& m = go.AddComponent<Mover>();
    m.perStep = row.perStep;
    m.perFrame = row.perFrame;
    engine::GameObject& child = engine::CreateObject("child");
    rt.objects.SetParent(child, &go);
    child.transform().SetLocalPosition(Vec3{0, 2, 0});
    for (int i = 0; i < 3; ++i) rt.Frame(kFrame);
    float last = go.transform().RenderPosition(rt.time.renderBlend).x;
    for (int i = 0; i < 12; ++i) {
      rt.Frame(kFrame);
      const float now = go.transform().RenderPosition(rt.time.renderBlend).x;
      EXPECT_NEAR(now - last, row.frameMove, 1e-3f) << row.what << ", frame " << i;
      last = now;
      const Vec3 c = child.transform().RenderPosition(rt.time.renderBlend);
      EXPECT_NEAR(c.x, now, 1e-4f) << row.what << ": a child is drawn with its parent";
      EXPECT_NEAR(c.y, 2, 1e-4f) << row.what;
    }
    // Never drawn ahead of the simulation: at most where the object really is.
    EXPECT_LE(go.transform().RenderPosition(rt.time.renderBlend).x, go.transform().position().x + 1e-4f) << row.what;
  }
}

TEST(RenderPositionTest, NewObjectsAndJumpsAreDrawnWhereTheyAre) {
  engine::Runtime rt;
  engine::GameObject& go = engine::CreateObject("hero");
  go.AddComponent<Mover>().perStep = {0.2f, 0, 0};
  go.transform().SetPosition(Vec3{5, 1, 0});
  EXPECT_EQ(go.transform().RenderPosition(0.5f), Vec3(5, 1, 0)) << "made, never stepped";
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  struct Respawner : engine::Behaviour {
    bool once = true;
    void FixedUpdate() override {
      if (once) transform().SetPosition(Vec3{-40, 3, 0});
      once = false;
    }
  };
  go.AddComponent<Respawner>();
  rt.Frame(0.02f);
  const Vec3 p = go.transform().position();
  EXPECT_EQ(go.transform().RenderPosition(rt.time.renderBlend), p) << "a jump across the stage is not smeared";
}

TEST(RenderPositionTest, TheCameraViewFollowsTheDrawnPositions) {
  engine::Runtime rt;
  engine::GameObject& camObject = engine::CreateObject("Main Camera");
  camObject.SetTag("MainCamera");
  camObject.AddComponent<engine::Camera>();
  camObject.AddComponent<Mover>().perStep = {0.3f, 0, 0};
  std::vector<float> moves;
  float last = 0;
  for (int i = 0; i < 15; ++i) {
    rt.Frame(kFrame);
    const float x = engine::Camera::MainView().center.x;
    if (i >= 3) moves.push_back(x - last);
    last = x;
  }
  const auto [lo, hi] = std::minmax_element(moves.begin(), moves.end());
  EXPECT_NEAR(*lo, 0.25f, 1e-3f) << "no frame without scrolling";
  EXPECT_NEAR(*hi, 0.25f, 1e-3f);
}

}  // namespace
