// Text: fonts by content path or system name, drawing with an outline, and text textures made once per string.
#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/render/font.h"
#include "engine/render/render_context.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

class TextTest : public RenderScene {
 protected:
  // The tests that draw or measure need this font installed on the machine; without it the load
  // throws and they fail.
  const engine::Font& SystemFont() { return *rt.assets.Get<engine::Font>("system:DejaVuSans-Bold"); }
};

TEST_F(TextTest, FontsThatCannotLoadNameThePath) {
  struct Case {
    const char* path;
    const char* mention;
  };
  // The mention is not always the path asked for: a system name is reported with ".ttf" added, and
  // the name with folders in it must be answered with a usable name.
  const Case cases[] = {{"fonts/missing.ttf", "fonts/missing.ttf"},
                        {"system:NoSuchFont", "NoSuchFont.ttf"},
                        {"system:../../etc/passwd", "system:DejaVuSans-Bold"},
                        {"sprites/hero.json", "not a font"}};
  for (const Case& c : cases) {
    try {
      rt.assets.Get<engine::Font>(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
  }
}

TEST_F(TextTest, OutlinedTextCentredOnItsAnchor) {
  const engine::Font& font = SystemFont();
  engine::Rect box;
  engine::TextStyle style;
  style.size = 32;
  style.align = engine::TextAlign::Center;
  style.valign = engine::TextVAlign::Middle;
  style.outline = 2;
  // The pass runs while a frame is drawn, so box is filled in only once Shoot has returned.
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) { box = ctx.DrawText(font, "HH", {320, 180}, style); });
  Picture p = Shoot();
  ASSERT_GT(box.w, 20);
  EXPECT_NEAR(box.x + box.w / 2, 320, 1);
  EXPECT_NEAR(box.y + box.h / 2, 180, 1);
  int white = 0, black = 0, elsewhere = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t c = p.At(x, y);
      // Three pixels of room around the box, one more than the outline is wide.
      bool inside = x >= box.x - 3 && x < box.Right() + 3 && y >= box.y - 3 && y < box.Bottom() + 3;
      if (c == kSky) continue;
      if (!inside) ++elsewhere;
      // Only pure white and pure black are counted; the blended pixels on the edges of the letters
      // add to neither.
      white += c == kWhite;
      black += c == kBlack;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(black, 50);  // the outline
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(TextTest, TextTexturesAreMadeOncePerString) {
  const engine::Font& font = SystemFont();
  std::string label = "Coins 1";
  // The pass holds label by reference, so assigning a new string later changes what the next frame
  // draws.
  gfx->AddScreenPass(0, [&](engine::RenderContext& ctx) { ctx.DrawText(font, label, {10, 10}, {}); });
  for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(gfx->context().cachedTextCount(), 1u);
  label = "Coins 2";
  rt.Frame(1.0f / 60);
  // The old string's texture is still held one frame after its last use.
  EXPECT_EQ(gfx->context().cachedTextCount(), 2u);
  // A string not drawn for a while is let go.
  for (int i = 0; i < 200; ++i) rt.Frame(1.0f / 60);
  // After 200 more frames "Coins 1" has been dropped, while "Coins 2", drawn in each of them,
  // stays.
  EXPECT_EQ(gfx->context().cachedTextCount(), 1u);
}

TEST_F(TextTest, MeasureGrowsWithLinesAndSize) {
  const engine::Font& font = SystemFont();
  engine::Vec2 one = font.Measure("Pokko", 16);
  engine::Vec2 two = font.Measure("Pokko\nPokko", 16);
  engine::Vec2 big = font.Measure("Pokko", 32);
  EXPECT_EQ(two.x, one.x);
  // The factor 1.8 instead of 2 leaves room for line spacing and for rounding of glyph sizes.
  EXPECT_GT(two.y, 1.8f * one.y);
  EXPECT_GT(big.x, 1.8f * one.x);
}

}  // namespace
}  // namespace render_test
