#pragma once

#include <vector>

#include "frame.h"
#include "image.h"

namespace art {

struct PackedRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

struct PackedSheet {
  Image image;
  std::vector<PackedRect> rects;  // one per frame, in frame order
};

// Lays frames out in rows, in their given order, so related frames sit together and a
// designer can find them. A clear gap between frames keeps neighbours from bleeding in
// when the renderer samples at a fractional position; a lone frame gets no border, so a
// 320x180 background stays exactly 320x180.
class SheetPacker {
 public:
  static PackedSheet Pack(const std::vector<Frame>& frames, int maxWidth, int gap = 1);
};

}  // namespace art
