/*
 * Packs plain frames and checks the rectangles handed back, which must be in the order of the
 * input frames, against both the sheet image and the width limit.
 */
#include "sheet_packer.h"

#include <gtest/gtest.h>

namespace art {
namespace {

Frame Solid(int w, int h, std::uint8_t shade) {
  Frame frame;
  frame.image = Image(w, h, Rgba{shade, shade, shade, 255});
  return frame;
}

bool Overlap(const PackedRect& a, const PackedRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: x 0 with
  // width 10 and x 10 are apart.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SheetPackerTest, FramesKeepApartInsideTheSheetAndKeepTheirPixels) {
  std::vector<Frame> frames;
  // Widths run from 10 to 34 and heights cycle through 8, 13 and 18. Each frame has its own shade,
  // so pixels copied to the wrong place show up.
  for (int i = 0; i < 9; ++i) frames.push_back(Solid(10 + i * 3, 8 + (i % 3) * 5, static_cast<std::uint8_t>(20 + i)));
  const PackedSheet packed = SheetPacker::Pack(frames, 64);
  ASSERT_EQ(packed.rects.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const PackedRect& r = packed.rects[i];
    EXPECT_LE(r.x + r.w, packed.image.Width());
    EXPECT_LE(r.y + r.h, packed.image.Height());
    EXPECT_LE(r.x + r.w, 64) << "row wider than asked";
    EXPECT_EQ(packed.image.Cropped(r.x, r.y, r.w, r.h).Pixels(), frames[i].image.Pixels());
    for (std::size_t j = i + 1; j < frames.size(); ++j) {
      // Grown by the one-pixel gap, rectangles still must not touch.
      const PackedRect grown{r.x, r.y, r.w + 1, r.h + 1};
      EXPECT_FALSE(Overlap(grown, packed.rects[j])) << i << " touches " << j;
    }
  }
}

TEST(SheetPackerTest, LoneFrameFillsTheSheetExactly) {
  // No gap may be added after the last frame, or the sheet would outgrow 320 by 180.
  const PackedSheet packed = SheetPacker::Pack({Solid(320, 180, 1)}, 320);
  EXPECT_EQ(packed.image.Width(), 320);
  EXPECT_EQ(packed.image.Height(), 180);
}

TEST(SheetPackerTest, FrameWiderThanTheLimitGetsARowOfItsOwn) {
  // At a limit of 32 the 40 wide frame starts a new row, and the third frame cannot join it.
  const PackedSheet packed = SheetPacker::Pack({Solid(8, 8, 1), Solid(40, 8, 2), Solid(8, 8, 3)}, 32);
  EXPECT_EQ(packed.rects[1].x, 0);
  EXPECT_GT(packed.rects[1].y, 0);
  EXPECT_GT(packed.rects[2].y, packed.rects[1].y);
}

}  // namespace
}  // namespace art
