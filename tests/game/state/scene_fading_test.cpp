// The screen fader: its overlay each GUI pass, the fade in game time, and the fade-in after every scene load.
#include <gtest/gtest.h>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"
#include "game/state/scene_fading.h"
#include "tests/engine/store/store_test_files.h"

namespace {

class SceneFadingTest : public ::testing::Test {
 protected:
  SceneFadingTest() {
    std::filesystem::create_directories(content / "scenes");
    engine::store_testing::WriteFileBytes(content / "scenes/Next.json", R"({"objects": []})");
    rt.scenes.SetSceneList({"Splash", "Next"});
    fader = &engine::CreateObject("GameMaster").AddComponent<game::SceneFading>();
    engine::DontDestroyOnLoad(fader->gameObject());
  }

  // One frame, then one overlay pass as the renderer runs it; returns what the fader drew.
  engine::gui::Command Frame(float dt = 1.0f / 60) {
    rt.Frame(dt);
    engine::gui::BeginPass();
    rt.objects.GuiAll();
    const auto& drawn = engine::gui::Commands();
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? engine::gui::Command{} : drawn.back();
  }

  engine::store_testing::TempFolder content;
  engine::Runtime rt{content.Path()};
  game::SceneFading* fader = nullptr;
};

TEST_F(SceneFadingTest, CoversTheWholeScreenOnTopInBlackWhenNoTextureIsSet) {
  engine::gui::Command c = Frame();
  EXPECT_EQ(c.rect, (engine::Rect{0, 0, 640, 360})) << "the game's whole screen";
  EXPECT_EQ(c.depth, -1000);
  ASSERT_NE(c.texture, nullptr);
  EXPECT_EQ(c.texture->PixelAt(0, 0), 0x000000FFu);
  EXPECT_NEAR(c.color.a, 1 - 0.8f / 60, 1e-4);
}

TEST_F(SceneFadingTest, FadesInOverOneAndAQuarterSecondsAndStaysDrawnWhenClear) {
  auto texture = engine::Texture::White();
  fader->fadeOutTexture = texture.get();
  float lastAlpha = 1;
  int frames = 0;
  for (; lastAlpha > 0 && frames < 200; ++frames) {
    engine::gui::Command c = Frame();
    EXPECT_LT(c.color.a, lastAlpha) << "frame " << frames;
    EXPECT_EQ(c.texture, texture.get());
    lastAlpha = c.color.a;
  }
  // 0.8 of opacity per second: clear after 1.25 s, 75 frames (give or take the rounding of the last step).
  EXPECT_GE(frames, 75);
  EXPECT_LE(frames, 76);
  for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(Frame().color.a, 0) << "the overlay is still drawn, clear";
}

TEST_F(SceneFadingTest, HoldsWhilePausedAndEachPassAdvances) {
  Frame();
  rt.time.timeScale = 0;
  float paused = fader->alpha;
  for (int frame = 0; frame < 20; ++frame) EXPECT_FLOAT_EQ(Frame().color.a, paused);

  rt.time.timeScale = 1;
  rt.Frame(1.0f / 60);
  engine::gui::BeginPass();
  rt.objects.GuiAll();
  rt.objects.GuiAll();  // a second pass in the same frame moves the fade again
  EXPECT_NEAR(fader->alpha, paused - 2 * 0.8f / 60, 1e-4);
}

TEST_F(SceneFadingTest, DarkensOnRequestAndFadesInAgainAfterASceneLoad) {
  for (int frame = 0; frame < 90; ++frame) Frame();
  ASSERT_EQ(fader->alpha, 0);
  EXPECT_FLOAT_EQ(fader->BeginFade(game::SceneFading::kDarken), 0.8f) << "the caller waits the fade speed";
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_NEAR(fader->alpha, 0.4f, 1e-3);

  rt.scenes.LoadSceneNow("Next");
  EXPECT_EQ(fader->fadeDir, game::SceneFading::kFadeIn);
  Frame();
  EXPECT_NEAR(fader->alpha, 0.4f - 0.8f / 60, 1e-3) << "from wherever the overlay had got to";
}

TEST_F(SceneFadingTest, KeepsTheTintOfTheCurrentColourAndOnlyReplacesItsOpacity) {
  fader->alpha = 0.5f;
  fader->fadeDir = game::SceneFading::kHold;
  struct Tint : engine::Behaviour {
    void OnGUI() override { engine::gui::SetColor({0.2f, 0.4f, 0.6f, 0.9f}); }
  };
  // The tint component goes first, so its colour is the current one when the fader draws.
  engine::GameObject& tinted = engine::CreateObject("Tinted");
  tinted.AddComponent<Tint>();
  auto& second = tinted.AddComponent<game::SceneFading>();
  second.alpha = 0.5f;
  second.fadeDir = game::SceneFading::kHold;
  rt.Frame(1.0f / 60);
  engine::gui::BeginPass();
  rt.objects.GuiAll();
  const auto& drawn = engine::gui::Commands();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

}  // namespace
