// A window twice the game's size: the world and the UI below the first text are one picture at the game's own
// size, scaled with square pixels; text is sharp at the window's resolution, and what is drawn after it stays on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "engine/render/render_context.h"
#include "engine/render/text_layout.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

class ScaledPictureTest : public RenderScene {
 protected:
  ScaledPictureTest() : RenderScene({.headless = true, .width = 1280, .height = 720}) {}

  // Window pixels whose 2x2 block (one pixel of the game) holds more than one colour, inside `area` (game pixels).
  static int SplitBlocks(const Picture& p, engine::Rect area) {
    int split = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Bottom()); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x) {
        uint32_t c = p.At(2 * x, 2 * y);
        if (p.At(2 * x + 1, 2 * y) != c || p.At(2 * x, 2 * y + 1) != c || p.At(2 * x + 1, 2 * y + 1) != c) ++split;
      }
    return split;
  }
};

TEST_F(ScaledPictureTest, TheWorldIsScaledAsOnePicture) {
  AddSprite(Quadrants(), {0, 0, 0});
  // Three stripes stretched over 32 game pixels: drawn sprite by sprite at the window's size, their edges would
  // fall inside game pixels.
  auto stripes = engine::Texture::FromPixels(3, 1, {kRed, kGreen, kBlue});
  engine::Sprite striped;
  striped.texture = stripes.get();
  striped.rect = {0, 0, 3, 1};
  striped.pixelsPerUnit = 3;
  AddSprite(striped, {-3, 0, 0});
  Picture p = Shoot();
  ASSERT_EQ(p.width, 1280);
  EXPECT_EQ(SplitBlocks(p, {0, 0, 640, 360}), 0);
  int red = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 560; x < 1280; ++x) red += p.At(x, y) == kRed;
  EXPECT_EQ(red, 16 * 16 * 4) << "the red quarter in the middle: 16x16 game pixels, each 2x2";
}

TEST_F(ScaledPictureTest, TextIsSharpAndLaterDrawsStayOnTop) {
  const engine::Font& font = *rt.assets.Get<engine::Font>("system:DejaVuSans-Bold");
  engine::Rect box;
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) {
    ctx.FillRect({100, 100, 200, 100}, {1, 0, 0, 1});
    engine::TextStyle style;
    style.size = 24;
    box = ctx.DrawText(font, "Pokko", {110, 110}, style);
    ctx.FillRect({box.x, box.y, box.w / 2, box.h}, {0, 0, 1, 1});  // UI over the left half of the text
  });
  struct Fade : engine::Behaviour {
    void OnGUI() override {
      engine::gui::SetColor({0, 1, 0, 1});
      engine::gui::DrawTexture({0, 300, 640, 60});
    }
  };
  rt.objects.Create("fade").AddComponent<Fade>();
  Picture p = Shoot();
  ASSERT_GT(box.w, 20);
  engine::Rect right{box.x + box.w / 2 + 1, box.y, box.w / 2 - 1, box.h};
  EXPECT_GT(SplitBlocks(p, right), 10) << "glyph edges finer than a game pixel";
  int white = 0;
  for (int y = static_cast<int>(2 * right.y); y < static_cast<int>(2 * right.Bottom()); ++y)
    for (int x = static_cast<int>(2 * right.x); x < static_cast<int>(2 * right.Right()); ++x) white += p.At(x, y) == kWhite;
  EXPECT_GT(white, 50);
  EXPECT_EQ(SplitBlocks(p, {box.x, box.y, box.w / 2 - 1, box.h}), 0) << "the fill drawn after the text covers it";
  EXPECT_EQ(p.At(2 * static_cast<int>(box.x) + 2, 2 * static_cast<int>(box.y) + 2), kBlue);
  EXPECT_EQ(p.At(640, 650), kGreen) << "the overlay after the text";
  EXPECT_EQ(p.At(2 * 290, 2 * 190), kRed);
  EXPECT_EQ(p.At(20, 20), kSky);
}

// A dim over the whole screen after some text (the consent question over the title) goes into the picture, a
// quarter of the pixels it would cost on the window, and the text under it comes out as if the dim had been drawn
// over it there. The same dim drawn as a picture (which cannot be mixed into the text) shows the order it keeps.
TEST_F(ScaledPictureTest, ADimAfterTextGoesIntoThePictureAndStillDimsTheText) {
  const engine::Font& font = *rt.assets.Get<engine::Font>("system:DejaVuSans-Bold");
  auto white = engine::Texture::White();
  const engine::Color dim{0.05f, 0.04f, 0.12f, 0.7f};
  bool asPicture = false;
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) {
    ctx.FillRect({100, 100, 200, 100}, {1, 0, 0, 1});
    engine::TextStyle style;
    style.size = 24;
    style.outline = 2;
    style.color = {1, 1, 0.5f, 1};
    ctx.DrawText(font, "Pokko 0", {110, 110}, style);
    if (asPicture) ctx.DrawTexture(white.get(), {0, 0, 640, 360}, dim);
    else ctx.FillRect({0, 0, 640, 360}, dim);
    ctx.DrawText(font, "Adverts", {110, 250}, style);
  });
  Picture mixed = Shoot();
  const double mixedWindowBlend = gfx->context().counts().blendedPixels;
  asPicture = true;
  Picture drawnInOrder = Shoot();
  ASSERT_EQ(mixed.width, 1280);
  int far = 0, sharp = 0;
  for (size_t i = 0; i < mixed.pixels.size(); ++i) {
    const uint32_t a = mixed.pixels[i], b = drawnInOrder.pixels[i];
    for (int shift = 8; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
        ++far;
        break;
      }
  }
  EXPECT_EQ(far, 0) << "pixels that differ by more than rounding";
  EXPECT_GT(SplitBlocks(mixed, {110, 110, 80, 24}), 10) << "the dimmed text is still sharp";
  sharp = SplitBlocks(mixed, {110, 250, 80, 24});
  EXPECT_GT(sharp, 10) << "the text over the dim";
  EXPECT_LT(mixedWindowBlend, 1280 * 720 / 2) << "the dim was blended on the window";
}

// What a check of the UI's texts measures is what the window shows: every pixel the text colours, outline
// included, lies inside the measured box, and the box is no wider than the drawn text and its rim.
TEST_F(ScaledPictureTest, TheMeasuredTextBoxHoldsEveryPixelTheTextColours) {
  const engine::Font& font = *rt.assets.Get<engine::Font>("system:DejaVuSans-Bold");
  engine::TextStyle style;
  style.size = 13;
  style.outline = 1;
  style.align = engine::TextAlign::Center;
  style.valign = engine::TextVAlign::Middle;
  const engine::Vec2 at{320.5f, 180.25f};
  const char* text = "Forgiving jumps: off";
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) { ctx.DrawText(font, text, at, style); });
  const Picture p = Shoot();
  int left = p.width, top = p.height, right = -1, bottom = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) != kSky) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "nothing drawn";
  const engine::Rect ink = engine::MeasureTextBox(font, text, at, style, 2).ink;
  EXPECT_GE(left, 2 * ink.x);
  EXPECT_GE(top, 2 * ink.y);
  EXPECT_LE(right + 1, 2 * ink.Right());
  EXPECT_LE(bottom + 1, 2 * ink.Bottom());
  EXPECT_LE(2 * ink.w - (right + 1 - left), 6) << "the box is the text's, not a wide guess";
}

}  // namespace
}  // namespace render_test
