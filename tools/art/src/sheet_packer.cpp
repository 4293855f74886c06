/*
 * Places frames left to right in rows first, then creates an image of the size that needs and
 * draws each frame at its recorded place.
 */
#include "sheet_packer.h"

#include <algorithm>

namespace art {

PackedSheet SheetPacker::Pack(const std::vector<Frame>& frames, int maxWidth, int gap) {
  PackedSheet packed;
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  int width = 0;
  for (const Frame& frame : frames) {
    const int w = frame.image.Width();
    const int h = frame.image.Height();
    // The x > 0 test stops a frame wider than maxWidth from wrapping when it already starts a row.
    if (x > 0 && x + w > maxWidth) {
      x = 0;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    packed.rects.push_back({x, y, w, h});
    width = std::max(width, x + w);
    rowHeight = std::max(rowHeight, h);
    x += w + gap;
  }
  packed.image = Image(width, y + rowHeight);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    packed.image.Draw(frames[i].image, packed.rects[i].x, packed.rects[i].y);
  }
  return packed;
}

}  // namespace art
