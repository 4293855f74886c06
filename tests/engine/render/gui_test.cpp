// The overlay pass and screen passes: depth order among OnGUI draws, and the order of world, UI and overlay.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/gui.h"
#include "engine/render/render_context.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

// Draws flat rectangles from OnGUI and from screen passes, then reads single pixels to see which
// layer ended on top. Overlay sets its colour and depth before drawing, since both apply to the
// draws that follow. Tests change its public fields between calls of Shoot(), and each call runs
// one new frame that picks the changes up.
struct Overlay : engine::Behaviour {
  int depth = 0;
  engine::Color color;
  engine::Rect rect{0, 0, engine::gui::ScreenWidth(), engine::gui::ScreenHeight()};
  void OnGUI() override {
    engine::gui::SetColor(color);
    engine::gui::SetDepth(depth);
    engine::gui::DrawTexture(rect);
  }
};

class GuiTest : public RenderScene {
 protected:
  Overlay& AddOverlay(engine::Color color) {
    auto& o = rt.objects.Create("overlay").AddComponent<Overlay>();
    o.color = color;
    return o;
  }
};

TEST_F(GuiTest, LowerDepthIsDrawnOnTop) {
  struct Case {
    int depthA, depthB;
    uint32_t onTop;
  };
  // With equal depths the overlay created later wins, so blue covers red at 0 and 0. The last pair
  // shows that the order holds far below zero as well.
  const Case cases[] = {{0, 0, kBlue}, {-1, 0, kRed}, {5, 0, kBlue}, {-1000, -999, kRed}};
  auto& a = AddOverlay({1, 0, 0, 1});
  auto& b = AddOverlay({0, 0, 1, 1});
  for (const Case& c : cases) {
    a.depth = c.depthA;
    b.depth = c.depthB;
    EXPECT_EQ(Shoot().At(320, 180), c.onTop) << c.depthA << " vs " << c.depthB;
  }
}

TEST_F(GuiTest, TransparentOverlayFadesThePicture) {
  auto& fade = AddOverlay({0, 0, 0, 1});
  EXPECT_EQ(Shoot().At(10, 10), kBlack);
  fade.color.a = 0;
  EXPECT_EQ(Shoot().At(10, 10), kSky);
}

TEST_F(GuiTest, WorldThenUiThenOverlayThenLatePasses) {
  AddSprite(Plain(kWhite), {0, 0, 0});
  // Green covers the left half up to x = 320, the sprite spans 304 to 336 and the overlay 300 to
  // 400, so x = 310 has all three on top of each other.
  gfx->AddScreenPass(0, [](engine::RenderContext& ctx) { ctx.FillRect({0, 0, 320, 360}, {0, 1, 0, 1}); });
  auto& overlay = AddOverlay({1, 0, 0, 1});
  overlay.rect = {300, 0, 100, 360};
  // Sharing the overlay's own order number still puts this pass after it. The returned id is what
  // removes it later.
  int late = gfx->AddScreenPass(engine::Graphics::kGuiPassOrder,
                                [](engine::RenderContext& ctx) { ctx.FillRect({350, 170, 20, 20}, {0, 0, 1, 1}); });
  Picture p = Shoot();
  EXPECT_EQ(p.At(100, 180), kGreen);  // the UI pass over the sky
  EXPECT_EQ(p.At(310, 180), kRed);    // the overlay over the UI and the sprite
  EXPECT_EQ(p.At(360, 180), kBlue);   // the late pass over the overlay
  EXPECT_EQ(p.At(450, 180), kSky);
  gfx->RemoveScreenPass(late);
  EXPECT_EQ(Shoot().At(360, 180), kRed);
}

TEST_F(GuiTest, ColourAndDepthResetEachPass) {
  struct Peek : engine::Behaviour {
    engine::Color seen;
    // Starts at a value the pass must overwrite, so the check fails if OnGUI never runs.
    int depthSeen = 1;
    void OnGUI() override {
      seen = engine::gui::GetColor();
      depthSeen = engine::gui::GetDepth();
      engine::gui::SetColor({0, 0, 0, 0});
      engine::gui::SetDepth(7);
    }
  };
  auto& peek = rt.objects.Create("peek").AddComponent<Peek>();
  Shoot();
  // The second frame is the real check: the first one left a clear colour and depth 7 behind, and
  // neither may carry over.
  Shoot();
  EXPECT_EQ(peek.seen, engine::Color::White());
  EXPECT_EQ(peek.depthSeen, 0);
}

}  // namespace
}  // namespace render_test
