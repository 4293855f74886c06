/*
 * Checks Image's pixel operations on pictures small enough to work out by hand. The expected
 * positions also pin down the conventions: y grows downwards, and turns, flips, shifts, scrolls
 * and scaling return a new image, while Draw and AddOutline change the one they are called on.
 */
#include "image.h"

#include <gtest/gtest.h>

namespace art {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kInk{10, 10, 10, 255};

// An L shape that looks different under every flip and turn.
Image LShape() {
  Image image(3, 2);
  image.Set(0, 0, kRed);
  image.Set(0, 1, kRed);
  image.Set(1, 1, kBlue);
  image.Set(2, 1, kBlue);
  return image;
}

// In this 3 by 2 picture a pixel at (x, y) moves to (1 - y, x), so the blue one at (2, 1) lands on
// (0, 2).
TEST(ImageTest, QuarterTurnClockwiseMovesLeftColumnToTopRow) {
  const Image turned = LShape().Rotated(1);
  ASSERT_EQ(turned.Width(), 2);
  ASSERT_EQ(turned.Height(), 3);
  // Left column (top red, bottom red) becomes the top row read right to left.
  EXPECT_EQ(turned.At(1, 0), kRed);
  EXPECT_EQ(turned.At(0, 0), kRed);
  EXPECT_EQ(turned.At(0, 1), kBlue);
  EXPECT_EQ(turned.At(0, 2), kBlue);
  EXPECT_TRUE(turned.At(1, 2).IsClear());
}

// Turns count modulo four: 4 is no turn, and -1 equals 3.
TEST(ImageTest, TurnsAndFlipsCompose) {
  const Image l = LShape();
  EXPECT_EQ(l.Rotated(4).Pixels(), l.Pixels());
  EXPECT_EQ(l.Rotated(-1).Pixels(), l.Rotated(3).Pixels());
  EXPECT_EQ(l.Rotated(2).Pixels(), l.FlippedX().FlippedY().Pixels());
  EXPECT_NE(l.FlippedX().Pixels(), l.Pixels());
}

TEST(ImageTest, ShiftDropsWhatLeavesTheFrame) {
  // Only the red pixel at (0, 1) stays inside, landing on (2, 0); (1, 1), for one, would land on
  // (3, 0).
  const Image shifted = LShape().Shifted(2, -1);
  EXPECT_EQ(shifted.At(2, 0), kRed);
  EXPECT_TRUE(shifted.At(0, 1).IsClear());
  EXPECT_TRUE(shifted.At(2, 1).IsClear());
}

TEST(ImageTest, OutlineSurroundsOpaquePixelsOnly) {
  struct Case {
    const char* what;
    Rgba centre;
    int expectedOutlined;  // of the four neighbours of the centre
  };
  const Case cases[] = {
      {"opaque pixel gets a plus-shaped outline", kRed, 4},
      {"pixels already in the outline colour do not spread it", kInk, 0},
      {"translucent pixels do not get outlined", Rgba{255, 0, 0, 128}, 0},
  };
  for (const Case& c : cases) {
    Image image(3, 3);
    image.Set(1, 1, c.centre);
    image.AddOutline(kInk);
    const int outlined = (image.At(0, 1) == kInk) + (image.At(2, 1) == kInk) + (image.At(1, 0) == kInk) +
                         (image.At(1, 2) == kInk);
    EXPECT_EQ(outlined, c.expectedOutlined) << c.what;
    EXPECT_TRUE(image.At(0, 0).IsClear()) << c.what << ": corners stay clear";
    EXPECT_EQ(image.At(1, 1), c.centre) << c.what;
  }
}

TEST(ImageTest, DrawBlendsTranslucentOverOpaqueAndSkipsClear) {
  Image target(2, 1, kBlue);
  Image src(2, 1);
  src.Set(0, 0, Rgba{255, 0, 0, 128});
  target.Draw(src, 0, 0);
  const Rgba mixed = target.At(0, 0);
  EXPECT_EQ(mixed.a, 255);
  // Alpha 128 of 255 leaves 128 red and 127 blue, give or take one for rounding.
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 127, 1);
  EXPECT_EQ(target.At(1, 0), kBlue);
}

TEST(ImageTest, ScaledRepeatsEachPixelAsABlock) {
  const Image big = LShape().Scaled(3);
  ASSERT_EQ(big.Width(), 9);
  ASSERT_EQ(big.Height(), 6);
  // Source (0, 0) covers 0 to 2 both ways, so x = 3 already belongs to the clear pixel (1, 0).
  EXPECT_EQ(big.At(2, 2), kRed);
  EXPECT_TRUE(big.At(3, 2).IsClear());
  EXPECT_EQ(big.At(8, 5), kBlue);
}

}  // namespace
}  // namespace art

namespace art {
namespace {

TEST(ImageScrollTest, ScrollWrapsWhatLeavesOneSideInAtTheOther) {
  Image image(4, 3);
  image.Set(3, 0, Rgba{1, 2, 3, 255});
  // The pixel goes from (3, 0) to (5, -1), which wraps to (1, 2) in a 4 by 3 image.
  const Image scrolled = image.Scrolled(2, -1);
  EXPECT_EQ(scrolled.At(1, 2), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(image.Scrolled(4, 3).Pixels(), image.Pixels());
}

}  // namespace
}  // namespace art
