// Sprites on screen: mirroring, turning, tint, drawing order, whole-pixel placement, horizontal repeat, and what a
// repeated opaque band leaves out under it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

using engine::Vec3;

// The screen centre of each quadrant of a one-unit sprite at the world origin (32 px, pivot in the middle).
struct Point {
  // Pixel columns and rows counted from the top left of the screen, so y grows downward, unlike
  // world y.
  int x, y;
};
// The sprite spans columns 304 to 335 and rows 164 to 195 around the centre (320, 180), so each
// quadrant is 16 pixels wide. The top left one runs from 304 to 319, and 311 lies in its middle,
// far from any edge that rounding could move.
constexpr Point kTopLeft{311, 171}, kTopRight{327, 171}, kBottomLeft{311, 187}, kBottomRight{327, 187};

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFFu; }
// Compares the three colour channels at shifts 8, 16 and 24 and leaves out the lowest byte, the
// alpha. A difference of 2 per channel passes, because blending at half alpha cannot be exact in 8
// bits. The 2 is added rather than the channels subtracted, since an unsigned difference would
// wrap below zero.
bool Near(uint32_t a, uint32_t b) {
  for (int s = 8; s < 32; s += 8)
    if (Channel(a, s) > Channel(b, s) + 2 || Channel(b, s) > Channel(a, s) + 2) return false;
  return true;
}

class SpriteRendererTest : public RenderScene {};

// One sprite goes through all the cases, so each case sets every property again and nothing is
// left over from the one before. Turning by 90 degrees moves the top right corner to the top left,
// which is why green is expected there. A tint without red turns red into black and yellow into
// green.
TEST_F(SpriteRendererTest, MirrorTurnAndTint) {
  struct Case {
    const char* name;
    bool flipX, flipY;
    engine::Vec3 scale;
    float rotation;
    engine::Color tint;
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  const engine::Color white = engine::Color::White();
  const Case cases[] = {
      {"as drawn", false, false, {1, 1, 1}, 0, white, kRed, kGreen, kBlue, kYellow},
      {"flipX", true, false, {1, 1, 1}, 0, white, kGreen, kRed, kYellow, kBlue},
      {"flipY", false, true, {1, 1, 1}, 0, white, kBlue, kYellow, kRed, kGreen},
      {"negative x scale mirrors", false, false, {-1, 1, 1}, 0, white, kGreen, kRed, kYellow, kBlue},
      {"flipX and negative scale cancel", true, false, {-1, 1, 1}, 0, white, kRed, kGreen, kBlue, kYellow},
      {"turned 90 degrees counter-clockwise", false, false, {1, 1, 1}, 90, white, kGreen, kYellow, kRed, kBlue},
      {"tint multiplies", false, false, {1, 1, 1}, 0, {0, 1, 1, 1}, kBlack, kGreen, kBlue, kGreen},
      {"half transparent over the sky", false, false, {1, 1, 1}, 0, {1, 1, 1, 0.5f}, Rgb(0x902030), Rgb(0x10A030),
       Rgb(0x1020B0), Rgb(0x90A030)},
  };
  auto& r = AddSprite(Quadrants(), {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.color = c.tint;
    r.transform().SetLocalScale(c.scale);
    r.transform().SetLocalRotation(c.rotation);
    Picture p = Shoot();
    EXPECT_PRED2(Near, p.At(kTopLeft.x, kTopLeft.y), c.topLeft);
    EXPECT_PRED2(Near, p.At(kTopRight.x, kTopRight.y), c.topRight);
    EXPECT_PRED2(Near, p.At(kBottomLeft.x, kBottomLeft.y), c.bottomLeft);
    EXPECT_PRED2(Near, p.At(kBottomRight.x, kBottomRight.y), c.bottomRight);
  }
}

TEST_F(SpriteRendererTest, MirrorAndTurnAboutThePivot) {
  // Pivot at the bottom-left corner, on the screen centre (320, 180): which quarter around it the sprite covers.
  struct Case {
    const char* name;
    bool flipX, flipY;
    float scaleX, rotation;
    int left, top;  // the covered 32x32 square
  };
  const Case cases[] = {
      {"as drawn: up and right", false, false, 1, 0, 320, 148},
      {"flipX: up and left", true, false, 1, 0, 288, 148},
      {"negative scale: up and left", false, false, -1, 0, 288, 148},
      {"flipY: down and right", false, true, 1, 0, 320, 180},
      {"turned 90: up and left", false, false, 1, 90, 288, 148},
      {"turned -90: down and right", false, false, 1, -90, 320, 180},
  };
  const engine::Sprite& plain = Plain(kRed);
  // The pivot is changed on a copy, so the sprite that Plain handed out keeps its own. The copy
  // lives until the end of the test, past the last picture.
  engine::Sprite cornered = plain;
  cornered.pivot = {0, 0};
  auto& r = AddSprite(cornered, {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.transform().SetLocalScale(Vec3{c.scaleX, 1, 1});
    r.transform().SetLocalRotation(c.rotation);
    Picture p = Shoot();
    // The probes leave one pixel of slack on both sides of every edge. For a square starting at
    // column 288 the covered columns are 288 to 319: 289 and 318 must be red, 286 and 321 must be
    // sky.
    EXPECT_EQ(p.At(c.left + 1, c.top + 1), kRed);
    EXPECT_EQ(p.At(c.left + 30, c.top + 30), kRed);
    EXPECT_EQ(p.At(c.left - 2, c.top + 16), kSky);
    EXPECT_EQ(p.At(c.left + 33, c.top + 16), kSky);
    EXPECT_EQ(p.At(c.left + 16, c.top - 2), kSky);
    EXPECT_EQ(p.At(c.left + 16, c.top + 33), kSky);
  }
}

TEST_F(SpriteRendererTest, DrawingOrder) {
  // A (red) is made before B (blue); both cover the centre.
  struct Case {
    const char* name;
    int orderA;
    float zA;
    int orderB;
    float zB;
    uint32_t onTop;
  };
  const Case cases[] = {
      {"same order and depth: the later one", 0, 0, 0, 0, kBlue},
      {"higher sorting order", 1, 0, 0, 0, kRed},
      {"lower sorting order", 0, 0, -1, 0, kRed},
      {"farther z drawn first", 0, 5, 0, 0, kBlue},
      {"nearer z drawn last", 0, -1, 0, 0, kRed},
      {"sorting order beats z", 1, 5, 0, -5, kRed},
  };
  // The order of these two lines matters: in the first case order and depth are equal, and the
  // sprite made later must win.
  auto& a = AddSprite(Plain(kRed), {0, 0, 0});
  auto& b = AddSprite(Plain(kBlue), {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.sortingOrder = c.orderA;
    b.sortingOrder = c.orderB;
    // The camera looks along positive z, so a larger z is farther away and is covered by a nearer
    // sprite unless the sorting order decides first.
    a.transform().SetPosition(Vec3{0, 0, c.zA});
    b.transform().SetPosition(Vec3{0, 0, c.zB});
    EXPECT_EQ(Shoot().At(320, 180), c.onTop);
  }
}

TEST_F(SpriteRendererTest, HiddenWhenDisabledOrInactive) {
  auto& r = AddSprite(Plain(kRed), {0, 0, 0});
  EXPECT_EQ(Shoot().At(320, 180), kRed);
  r.SetVisible(false);
  EXPECT_EQ(Shoot().At(320, 180), kSky);
  // Visible again before the object is switched off, so the last check can only pass because of
  // the inactive object.
  r.SetVisible(true);
  r.gameObject().SetActive(false);
  EXPECT_EQ(Shoot().At(320, 180), kSky);
}

TEST_F(SpriteRendererTest, LandsOnWholeLogicalPixels) {
  // One world unit is 32 pixels: the sprite's left edge for a few positions.
  struct Case {
    float x;
    int leftColumn;
  };
  // The left edge goes to the nearest pixel: 0.01 units are 0.32 pixels and stay at 304, 0.02
  // units are 0.64 pixels and move to 305, and -0.02 moves to 303.
  const Case cases[] = {{0, 304}, {0.01f, 304}, {0.02f, 305}, {-0.02f, 303}, {1.0f, 336}};
  auto& r = AddSprite(Plain(kRed), {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    r.transform().SetPosition(Vec3{c.x, 0, 0});
    Picture p = Shoot();
    EXPECT_EQ(p.At(c.leftColumn, 180), kRed);
    EXPECT_EQ(p.At(c.leftColumn - 1, 180), kSky);
    EXPECT_EQ(p.At(c.leftColumn + 31, 180), kRed);
    EXPECT_EQ(p.At(c.leftColumn + 32, 180), kSky);
  }
}

TEST_F(SpriteRendererTest, FollowsTheCamera) {
  AddSprite(Plain(kRed), {3, 2, 0});
  camera->transform().SetPosition(Vec3{3, 2, -10});
  EXPECT_EQ(Shoot().At(320, 180), kRed);
  camera->orthographicSize = 11.25f;  // twice the view: the one-unit sprite is 16 pixels wide
  Picture p = Shoot();
  // The view is now 22.5 units high on 360 rows, which gives 16 pixels per unit. The sprite covers
  // columns 312 to 327, so 311 is the first sky column on its left.
  EXPECT_EQ(p.At(312, 180), kRed);
  EXPECT_EQ(p.At(311, 180), kSky);
}

TEST_F(SpriteRendererTest, RepeatXFillsTheWidth) {
  auto& r = AddSprite(Plain(kRed), {0.3f, 0, 0});
  EXPECT_EQ(Shoot().At(0, 180), kSky);
  r.repeatX = true;
  Picture p = Shoot();
  // The single sprite starts at column 314 (0.3 units are 9.6 pixels). Copies every 32 pixels
  // start at -6 on the left and at 634 on the right, so columns 0 and 639 test copies cut by the
  // screen edge, and 303 tests the direct neighbour.
  for (int x : {0, 100, 303, 320, 500, 639}) EXPECT_EQ(p.At(x, 180), kRed) << x;
  EXPECT_EQ(p.At(0, 100), kSky);  // only as high as the sprite
}

// A hill band repeated across the view, opaque from edge to edge in its lower half, over a red band and a
// yellow frame: what it covers is not drawn, and the picture is the one drawn without leaving anything out (the
// same hill at an alpha just under 1 covers nothing). Mirrored upside down, its opaque half is on top.
TEST_F(SpriteRendererTest, AnOpaqueBandLeavesOutWhatItCovers) {
  std::vector<uint32_t> hill(16 * 16, 0);
  for (int y = 6; y < 16; ++y)
    for (int x = 0; x < 16; ++x) hill[y * 16 + x] = y >= 8 || x < 8 ? (y >= 8 ? kBlue : kGreen) : 0;
  auto hillTexture = engine::Texture::FromPixels(16, 16, hill);
  engine::Sprite hillSprite;
  hillSprite.texture = hillTexture.get();
  hillSprite.rect = {0, 0, 16, 16};
  hillSprite.pixelsPerUnit = 16;

  AddSprite(Plain(kRed), {0, 0, 0}, 0).repeatX = true;  // rows 164..196
  AddSprite(Plain(kYellow), {2, -0.25f, 0}, 0);         // rows 172..204
  auto& front = AddSprite(hillSprite, {0, 0, 0}, 1);     // rows 164..196, opaque edge to edge 180..196 (or 164..180)
  front.repeatX = true;
  AddSprite(Plain(kWhite), {-3, -0.25f, 0}, 2);  // drawn after the hill, over its opaque rows

  for (bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "upright");
    front.flipY = upsideDown;
    front.color.a = 0.9999f;
    Picture whole = Shoot();
    const double drawn = gfx->context().counts().pixels;
    front.color.a = 1;
    Picture covered = Shoot();
    const double left = drawn - gfx->context().counts().pixels;

    const int hiddenOfYellow = upsideDown ? 32 * 8 : 32 * 16;  // rows 172..180, or 180..196 of it
    EXPECT_EQ(left, 640 * 16 + hiddenOfYellow) << "the red band's covered rows and the yellow frame's";
    ASSERT_EQ(covered.pixels.size(), whole.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) differ += covered.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(covered.At(10, upsideDown ? 170 : 190), kBlue);
    EXPECT_EQ(covered.At(20, upsideDown ? 182 : 178), kGreen);
    EXPECT_EQ(covered.At(10, upsideDown ? 190 : 170), kRed) << "under the hill's clear rows";
    EXPECT_EQ(covered.At(224, 188), kWhite) << "drawn after the hill";
    EXPECT_EQ(covered.At(384, 200), kYellow) << "below the hill";
  }
}

}  // namespace
}  // namespace render_test
